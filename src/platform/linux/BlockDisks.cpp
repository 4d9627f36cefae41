#include "platform/linux/BlockDisks.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "platform/linux/SmallFile.h"

namespace brask::platform::os_linux {

namespace {

namespace fs = std::filesystem;

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digit runs by their value (nvme2n1 before nvme10n1), everything else as text.
bool NaturalLess(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (!IsDigit(a[i]) || !IsDigit(b[j])) {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
      continue;
    }
    size_t ei = i, ej = j;
    while (ei < a.size() && IsDigit(a[ei])) ++ei;
    while (ej < b.size() && IsDigit(b[ej])) ++ej;
    while (i + 1 < ei && a[i] == '0') ++i;
    while (j + 1 < ej && b[j] == '0') ++j;
    if (ei - i != ej - j) return ei - i < ej - j;
    if (const int order = a.compare(i, ei - i, b, j, ej - j); order != 0) return order < 0;
    i = ei;
    j = ej;
  }
  return a.size() - i < b.size() - j;
}

// The SCSI unit serial number page: four bytes of header, the length in the fourth, then the
// number, often padded with blanks.
std::optional<std::string> SerialFromVpdPage(const std::optional<std::string>& page) {
  if (!page || page->size() < 4 || static_cast<uint8_t>((*page)[1]) != 0x80) return std::nullopt;
  const size_t length = std::min<size_t>(static_cast<uint8_t>((*page)[3]), page->size() - 4);
  std::string serial = page->substr(4, length);
  serial.erase(0, serial.find_first_not_of(" \0", 0, 2));
  serial.erase(serial.find_last_not_of(" \0", std::string::npos, 2) + 1);
  if (serial.empty()) return std::nullopt;
  return serial;
}

// The bus from the folders the device sits in, e.g.
// ../devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda.
DiskBus BusOf(const std::string& devicePath, const OpenFolder& device) {
  bool usb = false, mmc = false, virtio = false, sas = false, ata = false, scsi = false;
  for (const fs::path& part : fs::path(devicePath)) {
    const std::string folder = part.string();
    const auto numbered = [&](std::string_view start) {
      return StartsWith(folder, start) && folder.size() > start.size() &&
             IsDigit(folder[start.size()]);
    };
    if (numbered("usb")) usb = true;
    if (numbered("mmc")) mmc = true;
    if (numbered("virtio")) virtio = true;
    if (StartsWith(folder, "end_device-") || StartsWith(folder, "port-")) sas = true;
    if (numbered("ata")) ata = true;
    if (StartsWith(folder, "target")) scsi = true;
    if (StartsWith(folder, "nvme")) return DiskBus::NVMe;
  }
  if (usb) return DiskBus::USB;
  if (mmc) return device.FirstLine("type") == "SD" ? DiskBus::SD : DiskBus::MMC;
  if (virtio) return DiskBus::Virtio;
  // A SATA disk on a SAS controller names itself "ATA" as its vendor.
  if (sas) return device.FirstLine("vendor") == "ATA" ? DiskBus::SATA : DiskBus::SAS;
  if (ata) return DiskBus::SATA;
  if (scsi) return DiskBus::SCSI;
  return DiskBus::Unknown;
}

// Each bus keeps its facts in files of its own: only those are read.
void ReadIdentity(BlockDisk& disk, const OpenFolder& entry, const OpenFolder& device) {
  switch (disk.bus) {
    case DiskBus::NVMe:
      disk.model = device.FirstLine("model");
      disk.serialNumber = device.FirstLine("serial");
      disk.firmwareRevision = device.FirstLine("firmware_rev");
      return;
    case DiskBus::SD:
    case DiskBus::MMC:
      disk.model = device.FirstLine("name");
      disk.serialNumber = device.FirstLine("serial");
      disk.firmwareRevision = device.FirstLine("fwrev");
      return;
    case DiskBus::Virtio:
      disk.serialNumber = entry.FirstLine("serial");
      return;
    default:
      disk.model = device.FirstLine("model");
      disk.serialNumber = SerialFromVpdPage(device.Read("vpd_pg80"));
      if (!disk.serialNumber) disk.serialNumber = device.FirstLine("serial");
      disk.firmwareRevision = device.FirstLine("rev");
      return;
  }
}

std::optional<BlockDisk> ReadDisk(const OpenFolder& block, const std::string& name) {
  // CD, DVD and Blu-ray drives: the SCSI disk driver leaves them (type 5) to the sr driver.
  if (StartsWith(name, "sr")) return std::nullopt;
  const OpenFolder entry(block, name.c_str());
  const OpenFolder device(entry, "device");
  if (!device || entry.Has("partition")) return std::nullopt;

  BlockDisk disk;
  disk.name = name;
  // An NVMe namespace is known by its name; a path of a multipath namespace (nvme0c0n1) is
  // hidden, its disk is the visible nvme0n1 beside it.
  const bool nvme = StartsWith(name, "nvme");
  if (nvme && name.find('c') != std::string::npos && entry.FirstLine("hidden") == "1")
    return std::nullopt;
  disk.bus = nvme ? DiskBus::NVMe : BusOf(block.LinkTarget(name.c_str()), device);
  ReadIdentity(disk, entry, device);

  if (const auto sectors = entry.FirstLine("size")) {
    try {
      const uint64_t count = std::stoull(*sectors);
      if (count > 0 && count <= UINT64_MAX / 512) disk.sizeBytes = count * 512;
    } catch (const std::exception&) {
    }
  }
  if (disk.bus == DiskBus::NVMe) {
    disk.solidState = true;
  } else if (disk.bus != DiskBus::USB && disk.bus != DiskBus::Virtio) {
    const auto rotational = entry.FirstLine("queue/rotational");
    if (rotational == "0") disk.solidState = true;
    if (rotational == "1") disk.solidState = false;
  }
  // The NVMe driver never marks a disk removable.
  disk.removable = !nvme && entry.FirstLine("removable") == "1";
  return disk;
}

}  // namespace

std::vector<BlockDisk> ListBlockDisks(const fs::path& sysRoot) {
  std::vector<BlockDisk> disks;
  const OpenFolder block(sysRoot / "block");
  std::error_code ec;
  for (fs::directory_iterator it(sysRoot / "block", ec), end; !ec && it != end; it.increment(ec))
    if (auto disk = ReadDisk(block, it->path().filename().string()))
      disks.push_back(std::move(*disk));
  std::sort(disks.begin(), disks.end(),
            [](const BlockDisk& a, const BlockDisk& b) { return NaturalLess(a.name, b.name); });
  return disks;
}

}  // namespace brask::platform::os_linux
