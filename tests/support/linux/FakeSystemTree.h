#pragma once
// A fake Linux system below a folder: sysfs as the kernel lays it out (entries of /sys/block and
// /sys/class/net are links into /sys/devices, `device` links up to the parent device), and
// files of /proc and /etc. For the readers of the machine's facts, in tests and benchmarks.
#include <filesystem>
#include <string>
#include <string_view>

#include "machine/linux/LinuxSystem.h"

namespace brask::test {

class FakeSystemTree {
 public:
  explicit FakeSystemTree(std::filesystem::path root) : root_(std::move(root)) {}

  // root/<relative> (or an absolute path below root) holding `text`, its folders made.
  void File(const std::filesystem::path& relative, std::string_view text) const;

  // A disk: /sys/devices/<diskPath> with /sys/block/<last part of diskPath> linking to it and,
  // unless `devicePath` is empty, its `device` link to /sys/devices/<devicePath>. Gives the
  // disk's folder below sys/devices, for its attributes.
  std::filesystem::path BlockDevice(const std::string& diskPath,
                                    const std::string& devicePath) const;

  // A network interface: /sys/devices/<interfacePath> with /sys/class/net/<name> linking to it
  // and, unless `devicePath` is empty, its `device` link. Gives the interface's folder.
  std::filesystem::path NetInterface(const std::string& interfacePath,
                                     const std::string& devicePath) const;

  // A link at root/<relative> to `target` (as given, relative to the link's folder).
  void Link(const std::filesystem::path& relative, const std::filesystem::path& target) const;

  // The system below the root, for the readers (which a program that asks links itself).
  machine::os_linux::LinuxSystem System(std::string machine = "x86_64") const {
    return machine::os_linux::LinuxSystem::Below(root_, std::move(machine));
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace brask::test
