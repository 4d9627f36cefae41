#include <fcntl.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "machine/linux/FileAccess.h"
#include "machine/linux/LinuxSystem.h"
#include "platform/linux/SmallFile.h"

namespace brask::machine::os_linux {

namespace {

namespace fs = std::filesystem;
using platform::os_linux::FirstLineOf;
using platform::os_linux::OpenFolder;
using platform::os_linux::ReadSmallFileAt;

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

enum class Bus { Unknown, NVMe, SATA, SAS, SCSI, USB, MMC, Virtio };

// The bus from the folders the device sits in, e.g.
// ../devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda. SAS stands for a
// disk on a SAS controller and MMC for a memory card until a file of the device says more.
Bus BusOfPath(const std::string& devicePath) {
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
    if (StartsWith(folder, "nvme")) return Bus::NVMe;
  }
  if (usb) return Bus::USB;
  if (mmc) return Bus::MMC;
  if (virtio) return Bus::Virtio;
  if (sas) return Bus::SAS;
  if (ata) return Bus::SATA;
  if (scsi) return Bus::SCSI;
  return Bus::Unknown;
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

std::optional<uint64_t> SizeOfSectors(const std::optional<std::string>& sectors) {
  if (!sectors || sectors->empty()) return std::nullopt;
  uint64_t count = 0;
  for (const char c : *sectors) {
    if (!IsDigit(c) || count > (UINT64_MAX - 9) / 10) return std::nullopt;
    count = count * 10 + static_cast<uint64_t>(c - '0');
  }
  // The kernel counts 512-byte sectors whatever the disk's own; 0: no medium in the drive.
  if (count == 0 || count > UINT64_MAX / 512) return std::nullopt;
  return count * 512;
}

// One entry of <sys>/block, none when it is no physical disk. Each bus keeps its facts in files
// of its own, and only those are read.
std::optional<DiskFacts> ReadDisk(const OpenFolder& block, const std::string& name) {
  const OpenFolder entry(block, name.c_str());
  if (!entry) return std::nullopt;  // gone since the listing
  const auto line = [&](const char* file) {
    return FirstLineOf(ReadSmallFileAt(entry.fd(), file));
  };
  if (EntryExists(entry.fd(), "partition") || !EntryExists(entry.fd(), "device"))
    return std::nullopt;
  const bool nvme = StartsWith(name, "nvme");
  // A path of a multipath NVMe namespace (nvme0c0n1) is hidden; its disk is the visible
  // nvme0n1 beside it.
  if (nvme && name.find('c') != std::string::npos && line("hidden") == "1") return std::nullopt;

  const Bus bus = nvme ? Bus::NVMe : BusOfPath(block.LinkTarget(name.c_str()));
  DiskFacts disk;
  disk.name = name;
  switch (bus) {
    case Bus::NVMe:
      disk.interfaceType = "NVMe";
      disk.model = line("device/model");
      disk.serialNumber = line("device/serial");
      disk.firmwareRevision = line("device/firmware_rev");
      disk.kind = DiskKind::SSD;
      break;
    case Bus::MMC:
      disk.interfaceType = line("device/type") == "SD" ? "SD" : "MMC";
      disk.model = line("device/name");
      disk.serialNumber = line("device/serial");
      disk.firmwareRevision = line("device/fwrev");
      break;
    case Bus::Virtio:
      disk.interfaceType = "Virtual";
      disk.serialNumber = line("serial");
      break;
    default:
      // A SATA disk on a SAS controller names itself "ATA" as its vendor.
      if (bus == Bus::SAS) disk.interfaceType = line("device/vendor") == "ATA" ? "SATA" : "SAS";
      if (bus == Bus::SATA) disk.interfaceType = "SATA";
      if (bus == Bus::SCSI) disk.interfaceType = "SCSI";
      if (bus == Bus::USB) disk.interfaceType = "USB";
      disk.model = line("device/model");
      disk.firmwareRevision = line("device/rev");
      // The unit serial number page; the serial attribute only where that gives none.
      disk.serialNumber = SerialFromVpdPage(ReadSmallFileAt(entry.fd(), "device/vpd_pg80"));
      if (!disk.serialNumber) disk.serialNumber = line("device/serial");
      break;
  }
  disk.sizeBytes = SizeOfSectors(line("size"));
  // Behind USB bridges and virtio the rotational flag is only the kernel's default.
  if (bus != Bus::NVMe && bus != Bus::USB && bus != Bus::Virtio) {
    const auto rotational = line("queue/rotational");
    if (rotational == "0") disk.kind = DiskKind::SSD;
    if (rotational == "1") disk.kind = DiskKind::HDD;
  }
  // The NVMe driver never marks a disk removable.
  disk.removable = !nvme && line("removable") == "1";
  // A card reader's empty slot is no disk.
  if (disk.removable == true && !disk.sizeBytes) return std::nullopt;
  return disk;
}

}  // namespace

std::vector<DiskFacts> ReadDisks(const LinuxSystem& system, Causes& /*causes*/) {
  const fs::path folder = system.sys / "block";
  std::vector<std::string> names = FolderEntries(folder);
  std::sort(names.begin(), names.end(), NaturalLess);
  // The entries' files are opened relative to the entry, so that the kernel follows each
  // entry's link once.
  const OpenFolder block(folder);
  std::vector<DiskFacts> disks;
  for (const std::string& name : names) {
    // CD, DVD and Blu-ray drives: the SCSI disk driver leaves them (type 5) to the sr driver.
    if (StartsWith(name, "sr")) continue;
    if (auto disk = ReadDisk(block, name)) disks.push_back(std::move(*disk));
  }
  return disks;
}

}  // namespace brask::machine::os_linux
