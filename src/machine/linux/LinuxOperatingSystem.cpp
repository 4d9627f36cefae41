/*
 * Gathers the system's name and version from os-release, the kernel's release from /proc and the
 * architecture from the LinuxSystem. The parts are read independently: one that fails leaves its
 * fields empty and may add a cause, and the record is returned in either case.
 */
#include <fcntl.h>

#include <map>

#include "machine/linux/FileAccess.h"
#include "machine/linux/LinuxSystem.h"
#include "platform/linux/OsRelease.h"
#include "platform/linux/SmallFile.h"

namespace brask::machine::os_linux {

namespace {

using platform::os_linux::FirstLineOf;
using platform::os_linux::ReadSmallFileAt;

std::optional<std::string> Value(const std::map<std::string, std::string>& values,
                                 const std::string& name) {
  const auto found = values.find(name);
  // An empty value counts as absent, so that an empty PRETTY_NAME still falls back to NAME.
  if (found == values.end() || found->second.empty()) return std::nullopt;
  return found->second;
}

}  // namespace

std::optional<OperatingSystemFacts> ReadOperatingSystem(const LinuxSystem& system, Causes& causes) {
  OperatingSystemFacts os;
  // /usr/lib's file is the vendor's, for a system whose /etc has none of its own.
  const auto etcFile = system.etc / "os-release";
  int error = 0;
  auto text = ReadSmallFileAt(AT_FDCWD, etcFile.c_str(), &error);
  // This read reports no error of its own, so the cause below names the /etc file with the reason
  // it failed.
  if (!text) text = ReadSmallFileAt(AT_FDCWD, (system.usrLib / "os-release").c_str());
  if (text) {
    const auto release = platform::os_linux::ParseOsRelease(*text);
    os.name = Value(release, "PRETTY_NAME");
    if (!os.name) os.name = Value(release, "NAME");
    os.version = Value(release, "VERSION_ID");
  } else {
    causes.push_back(CannotRead(etcFile, error));
  }
  const auto kernelFile = system.proc / "sys/kernel/osrelease";
  // Cleared so that a failure of the os-release read is not reported against the kernel's file.
  error = 0;
  os.kernelRelease = FirstLineOf(ReadSmallFileAt(AT_FDCWD, kernelFile.c_str(), &error));
  if (!os.kernelRelease && error != 0) causes.push_back(CannotRead(kernelFile, error));
  if (!system.machine.empty()) os.architecture = system.machine;
  return os;
}

}  // namespace brask::machine::os_linux
