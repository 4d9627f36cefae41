/*
 * Lays out real folders, files and symbolic links below root_. Disks and network interfaces go
 * through one helper, which makes the device's folder before the links that point to it. Those
 * links are relative, so they resolve inside the fake tree and not in the host's /sys.
 */
#include "support/linux/FakeSystemTree.h"

#include <fstream>

namespace brask::test {

namespace fs = std::filesystem;

// An absolute `relative` replaces root_ in the join, so a folder returned by BlockDevice can be
// extended and passed in.
void FakeSystemTree::File(const fs::path& relative, std::string_view text) const {
  const fs::path file = root_ / relative;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void FakeSystemTree::Link(const fs::path& relative, const fs::path& target) const {
  const fs::path link = root_ / relative;
  fs::create_directories(link.parent_path());
  fs::create_symlink(target, link);
}

namespace {

// `folder` below sys/devices, listed by a link at sys/<listing>/<its name>, with its `device`
// link to sys/devices/<devicePath>.
fs::path Listed(const FakeSystemTree& tree, const std::string& path, const fs::path& listing,
                const std::string& devicePath) {
  const fs::path devices = tree.root() / "sys" / "devices";
  const fs::path folder = devices / path;
  fs::create_directories(folder);
  const fs::path entry = "sys" / listing / folder.filename();
  fs::create_directories((tree.root() / entry).parent_path());
  // A link's target is resolved from the folder holding the link: for "pci0/sda" listed in block
  // it is ../devices/pci0/sda.
  tree.Link(entry, fs::relative(folder, (tree.root() / entry).parent_path()));
  if (!devicePath.empty()) {
    fs::create_directories(devices / devicePath);
    fs::create_symlink(fs::relative(devices / devicePath, folder), folder / "device");
  }
  return folder;
}

}  // namespace

fs::path FakeSystemTree::BlockDevice(const std::string& diskPath,
                                     const std::string& devicePath) const {
  return Listed(*this, diskPath, "block", devicePath);
}

fs::path FakeSystemTree::NetInterface(const std::string& interfacePath,
                                      const std::string& devicePath) const {
  return Listed(*this, interfacePath, fs::path("class") / "net", devicePath);
}

}  // namespace brask::test
