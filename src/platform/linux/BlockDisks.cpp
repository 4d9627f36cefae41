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
std::optional<std::string> SerialFromVpdPage(const fs::path& file) {
  const auto page = ReadSmallFile(file);
  if (!page || page->size() < 4 || static_cast<uint8_t>((*page)[1]) != 0x80) return std::nullopt;
  const size_t length = std::min<size_t>(static_cast<uint8_t>((*page)[3]), page->size() - 4);
  std::string serial = page->substr(4, length);
  serial.erase(0, serial.find_first_not_of(" \0", 0, 2));
  serial.erase(serial.find_last_not_of(" \0", std::string::npos, 2) + 1);
  if (serial.empty()) return std::nullopt;
  return serial;
}

std::optional<std::string> FirstOf(std::initializer_list<fs::path> files) {
  for (const fs::path& file : files)
    if (auto text = ReadFirstLine(file)) return text;
  return std::nullopt;
}

// The bus from the folders the device sits in, e.g.
// devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda.
DiskBus BusOf(const std::string& name, const fs::path& devicePath, const fs::path& device) {
  if (StartsWith(name, "nvme")) return DiskBus::NVMe;
  bool usb = false, mmc = false, virtio = false, sas = false, ata = false, scsi = false;
  for (const fs::path& part : devicePath) {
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
  if (mmc) return ReadFirstLine(device / "type") == "SD" ? DiskBus::SD : DiskBus::MMC;
  if (virtio) return DiskBus::Virtio;
  // A SATA disk on a SAS controller names itself "ATA" as its vendor.
  if (sas) return ReadFirstLine(device / "vendor") == "ATA" ? DiskBus::SATA : DiskBus::SAS;
  if (ata) return DiskBus::SATA;
  if (scsi) return DiskBus::SCSI;
  return DiskBus::Unknown;
}

std::optional<BlockDisk> ReadDisk(const fs::path& entry) {
  const fs::path device = entry / "device";
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(device, ec)) || fs::exists(entry / "partition", ec))
    return std::nullopt;
  if (ReadFirstLine(device / "type") == "5") return std::nullopt;  // CD, DVD, Blu-ray
  // A path of a multipath NVMe namespace: its disk is the visible nvme0n1 beside it.
  if (ReadFirstLine(entry / "hidden") == "1") return std::nullopt;

  BlockDisk disk;
  disk.name = entry.filename().string();
  if (StartsWith(disk.name, "sr")) return std::nullopt;
  fs::path devicePath = fs::read_symlink(entry, ec);
  if (ec) devicePath = entry;
  disk.bus = BusOf(disk.name, devicePath, device);

  const bool mmc = disk.bus == DiskBus::MMC || disk.bus == DiskBus::SD;
  disk.model = ReadFirstLine(device / (mmc ? "name" : "model"));
  disk.serialNumber = FirstOf({entry / "serial", device / "serial"});
  if (!disk.serialNumber) disk.serialNumber = SerialFromVpdPage(device / "vpd_pg80");
  disk.firmwareRevision = FirstOf({device / "firmware_rev", device / "rev", device / "fwrev"});

  if (const auto sectors = ReadFirstLine(entry / "size")) {
    try {
      const uint64_t count = std::stoull(*sectors);
      if (count > 0 && count <= UINT64_MAX / 512) disk.sizeBytes = count * 512;
    } catch (const std::exception&) {
    }
  }
  if (disk.bus == DiskBus::NVMe) {
    disk.solidState = true;
  } else if (disk.bus != DiskBus::USB && disk.bus != DiskBus::Virtio) {
    const auto rotational = ReadFirstLine(entry / "queue/rotational");
    if (rotational == "0") disk.solidState = true;
    if (rotational == "1") disk.solidState = false;
  }
  disk.removable = ReadFirstLine(entry / "removable") == "1";
  return disk;
}

}  // namespace

std::vector<BlockDisk> ListBlockDisks(const fs::path& sysRoot) {
  std::vector<BlockDisk> disks;
  std::error_code ec;
  for (fs::directory_iterator it(sysRoot / "block", ec), end; !ec && it != end; it.increment(ec))
    if (auto disk = ReadDisk(it->path())) disks.push_back(std::move(*disk));
  std::sort(disks.begin(), disks.end(),
            [](const BlockDisk& a, const BlockDisk& b) { return NaturalLess(a.name, b.name); });
  return disks;
}

}  // namespace brask::platform::os_linux
