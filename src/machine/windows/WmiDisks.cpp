#include <map>

#include "base/Error.h"
#include "base/Utf.h"
#include "machine/windows/WmiProperties.h"
#include "machine/windows/WmiReaders.h"

namespace brask::machine::os_windows {

namespace {

using platform::WmiObject;
using Deadline = std::chrono::steady_clock::time_point;

constexpr std::u16string_view kCimv2 = u"root\\CIMV2";
constexpr std::u16string_view kStorage = u"root\\Microsoft\\Windows\\Storage";

// Win32_DiskDrive's MediaType: "Removable Media", "Fixed hard disk media", "External hard disk
// media" (a USB disk whose medium does not come out), older systems' "Fixed hard disk".
std::optional<bool> RemovableFromMediaType(const std::optional<std::string>& mediaType) {
  if (!mediaType) return std::nullopt;
  const auto startsWith = [&](std::string_view start) {
    return mediaType->size() >= start.size() &&
           base::EqualsIgnoreAsciiCase(base::Utf8ToUtf16(mediaType->substr(0, start.size())),
                                       base::Utf8ToUtf16(start));
  };
  if (startsWith("Removable")) return true;
  if (startsWith("Fixed") || startsWith("External")) return false;
  return std::nullopt;
}

struct DiskDrive {
  std::optional<int64_t> index;
  DiskFacts facts;
};

std::vector<DiskDrive> ReadDiskDrives(platform::WmiLocator& locator, Deadline deadline) {
  std::vector<DiskDrive> drives;
  platform::ForEachWmiObject(locator, kCimv2, u"SELECT * FROM Win32_DiskDrive", Left(deadline),
                             [&](const WmiObject& drive) {
                               DiskDrive d;
                               d.index = Number(drive, u"Index");
                               d.facts.name = Text(drive, u"DeviceID");
                               d.facts.model = Text(drive, u"Model");
                               d.facts.serialNumber = Text(drive, u"SerialNumber");
                               d.facts.firmwareRevision = Text(drive, u"FirmwareRevision");
                               d.facts.sizeBytes = Bytes(drive, u"Size");
                               d.facts.interfaceType = Text(drive, u"InterfaceType");
                               d.facts.removable =
                                   RemovableFromMediaType(Text(drive, u"MediaType"));
                               drives.push_back(std::move(d));
                             });
  return drives;
}

// MSFT_PhysicalDisk's BusType.
std::optional<std::string> BusName(std::optional<int64_t> busType) {
  static const std::map<int64_t, std::string_view> names = {
      {1, "SCSI"}, {2, "ATAPI"},    {3, "ATA"},   {4, "1394"}, {5, "SSA"},   {6, "Fibre Channel"},
      {7, "USB"},  {8, "RAID"},     {9, "iSCSI"}, {10, "SAS"}, {11, "SATA"}, {12, "SD"},
      {13, "MMC"}, {14, "Virtual"}, {17, "NVMe"}, {18, "SCM"}, {19, "UFS"}};
  if (!busType) return std::nullopt;
  const auto found = names.find(*busType);
  if (found == names.end()) return std::nullopt;
  return std::string(found->second);
}

constexpr int64_t kBusFileBackedVirtual = 15;  // a mounted disk image
constexpr int64_t kBusStorageSpaces = 16;      // a pool's virtual disk

std::vector<DiskFacts> ReadPhysicalDisks(platform::WmiLocator& locator,
                                         const std::vector<DiskDrive>& drives, Deadline deadline) {
  std::vector<DiskFacts> disks;
  platform::ForEachWmiObject(locator, kStorage, u"SELECT * FROM MSFT_PhysicalDisk", Left(deadline),
                             [&](const WmiObject& disk) {
                               const auto busType = Number(disk, u"BusType");
                               if (busType == kBusFileBackedVirtual || busType == kBusStorageSpaces)
                                 return;
                               DiskFacts facts;
                               facts.model = Text(disk, u"Model");
                               if (!facts.model) facts.model = Text(disk, u"FriendlyName");
                               facts.serialNumber = Text(disk, u"SerialNumber");
                               facts.firmwareRevision = Text(disk, u"FirmwareVersion");
                               facts.sizeBytes = Bytes(disk, u"Size");
                               facts.interfaceType = BusName(busType);
                               const auto mediaType = Number(disk, u"MediaType");
                               if (mediaType == 3) facts.kind = DiskKind::HDD;
                               if (mediaType == 4) facts.kind = DiskKind::SSD;
                               // The disk number is Win32_DiskDrive's Index: the drive gives the
                               // name and whether the medium comes out, which this class does not
                               // say.
                               if (const auto number = Number(disk, u"DeviceId"))
                                 for (const DiskDrive& drive : drives)
                                   if (drive.index == number) {
                                     facts.name = drive.facts.name;
                                     facts.removable = drive.facts.removable;
                                   }
                               disks.push_back(std::move(facts));
                             });
  return disks;
}

}  // namespace

std::vector<DiskFacts> ReadDisks(std::chrono::milliseconds bound) {
  const Deadline deadline = std::chrono::steady_clock::now() + bound;
  // Both disk classes through one locator, so that a system's WMI may share work between them.
  const auto locator = platform::CreateWmiLocator();
  std::vector<DiskDrive> drives;
  bool drivesRead = false;
  try {
    drives = ReadDiskDrives(*locator, deadline);
    drivesRead = true;
  } catch (const base::Error&) {
    // MSFT_PhysicalDisk alone still gives the disks, without names and removable flags.
  }
  std::vector<DiskFacts> disks;
  try {
    disks = ReadPhysicalDisks(*locator, drives, deadline);
  } catch (const base::Error&) {
    // No Storage namespace or class (older Windows): the drives are all there is.
    if (!drivesRead) throw;
  }
  // Wine has the class and lists no disk in it; a Windows that has it lists its system disk.
  if (disks.empty())
    for (DiskDrive& drive : drives) disks.push_back(std::move(drive.facts));
  // A removable drive without a size holds no medium: a card reader's empty slot is no disk.
  std::erase_if(disks, [](const DiskFacts& d) { return d.removable == true && !d.sizeBytes; });
  return disks;
}

}  // namespace brask::machine::os_windows
