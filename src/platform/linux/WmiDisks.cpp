// MSFT_PhysicalDisk and Win32_DiskDrive from the kernel's physical disks (BlockDisks.h), each
// with the codes and texts Windows gives. A disk's number (DeviceId, Index) is its place in
// the list, its DeviceID the kernel's name.
#include "base/Utf.h"
#include "platform/linux/BlockDisks.h"
#include "platform/linux/Wmi.h"

namespace brask::platform::os_linux {

namespace {

// Only an absent value becomes null; a text that is present but empty stays an empty string.
WmiValue TextOrNull(const std::optional<std::string>& text) {
  if (!text) return WmiNull{};
  return base::Utf8ToUtf16(*text);
}

// The WMI value is signed, so a size above INT64_MAX would turn negative in the cast. Such a size
// is reported as null, like an unknown one.
WmiValue SizeOrNull(const std::optional<uint64_t>& size) {
  if (!size || *size > static_cast<uint64_t>(INT64_MAX)) return WmiNull{};
  return static_cast<int64_t>(*size);
}

// MSFT_PhysicalDisk's BusType.
int64_t BusType(DiskBus bus) {
  // There is no default case, so a compiler that checks enum switches can point out a bus added to
  // DiskBus but not here. Until it gets a case, such a bus falls through to 0, as Unknown does.
  switch (bus) {
    case DiskBus::SCSI:
      return 1;
    case DiskBus::USB:
      return 7;
    case DiskBus::SAS:
      return 10;
    case DiskBus::SATA:
      return 11;
    case DiskBus::SD:
      return 12;
    case DiskBus::MMC:
      return 13;
    case DiskBus::Virtio:
      return 14;  // Virtual
    case DiskBus::NVMe:
      return 17;
    case DiskBus::Unknown:
      break;
  }
  return 0;
}

// Win32_DiskDrive's InterfaceType, as Windows names the drivers' buses (NVMe and SAS disks
// show as SCSI there); none where Windows has no word for it.
WmiValue InterfaceType(DiskBus bus) {
  // Buses without a case of their own, such as SD, MMC and Virtio, end in the default and give
  // null, although BusType has a number for each of them.
  switch (bus) {
    case DiskBus::USB:
      return std::u16string(u"USB");
    case DiskBus::SATA:
      return std::u16string(u"IDE");
    case DiskBus::SCSI:
    case DiskBus::SAS:
    case DiskBus::NVMe:
      return std::u16string(u"SCSI");
    default:
      return WmiNull{};
  }
}

// The locator's shared listing where there is one, else a listing with only the flag asked for.
std::vector<BlockDisk> Disks(const SystemFiles& files, const BlockDiskFacts& wanted) {
  // Without shared scans each call lists the disks anew, and `wanted` limits which extra facts are
  // gathered.
  if (!files.scans) return ListBlockDisks(files.sys, wanted);
  // The lock is held during the listing itself, so a second thread waits and reuses the result
  // instead of scanning again.
  const std::lock_guard lock(files.scans->lock);
  // The shared listing is made without `wanted`, since whichever class is asked first fills it for
  // the other one too.
  if (!files.scans->disks) files.scans->disks = ListBlockDisks(files.sys);
  // This returns a copy, made before the lock is released, so callers can walk their list without
  // holding it.
  return *files.scans->disks;
}

std::vector<WmiPropertyMap> ListPhysicalDisks(const SystemFiles& files) {
  std::vector<WmiPropertyMap> objects;
  // Only the solid-state flag is asked for, because MediaType below needs it and nothing here uses
  // the removable flag.
  for (const BlockDisk& disk : Disks(files, {.solidState = true, .removable = false})) {
    WmiPropertyMap object;
    // The size is taken before this disk is added, so the first disk gets "0" and the second "1".
    // DeviceId is text here, while Index in ListDiskDrives is a number.
    object[u"DeviceId"] = base::Utf8ToUtf16(std::to_string(objects.size()));
    object[u"FriendlyName"] = TextOrNull(disk.model);
    object[u"Model"] = TextOrNull(disk.model);
    object[u"SerialNumber"] = TextOrNull(disk.serialNumber);
    object[u"FirmwareVersion"] = TextOrNull(disk.firmwareRevision);
    object[u"Size"] = SizeOrNull(disk.sizeBytes);
    object[u"BusType"] = BusType(disk.bus);
    // The outer test asks whether the flag is known at all, the inner one what it says: unknown
    // gives 0 (unspecified), true gives 4 (SSD) and false gives 3 (HDD).
    object[u"MediaType"] = int64_t{!disk.solidState ? 0 : *disk.solidState ? 4 : 3};
    objects.push_back(std::move(object));
  }
  return objects;
}

// Index counts from 0 in listing order, as DeviceId does above, so with the shared listing the
// same disk has the same number in both classes.
std::vector<WmiPropertyMap> ListDiskDrives(const SystemFiles& files) {
  std::vector<WmiPropertyMap> objects;
  for (const BlockDisk& disk : Disks(files, {.solidState = false, .removable = true})) {
    WmiPropertyMap object;
    object[u"Index"] = static_cast<int64_t>(objects.size());
    object[u"DeviceID"] = base::Utf8ToUtf16(disk.name);
    object[u"Model"] = TextOrNull(disk.model);
    object[u"SerialNumber"] = TextOrNull(disk.serialNumber);
    object[u"FirmwareRevision"] = TextOrNull(disk.firmwareRevision);
    object[u"Size"] = SizeOrNull(disk.sizeBytes);
    object[u"InterfaceType"] = InterfaceType(disk.bus);
    // The removable flag is tested before the bus: a USB disk flagged removable is "Removable
    // Media", and only other USB disks count as external.
    object[u"MediaType"] = std::u16string(disk.removable             ? u"Removable Media"
                                          : disk.bus == DiskBus::USB ? u"External hard disk media"
                                                                     : u"Fixed hard disk media");
    objects.push_back(std::move(object));
  }
  return objects;
}

}  // namespace

const LinuxWmiClass& PhysicalDiskClass() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const LinuxWmiClass cls{u"root\\Microsoft\\Windows\\Storage",
                                 u"MSFT_PhysicalDisk",
                                 {u"BusType", u"DeviceId", u"FirmwareVersion", u"FriendlyName",
                                  u"MediaType", u"Model", u"SerialNumber", u"Size"},
                                 &ListPhysicalDisks};
  return cls;
}

const LinuxWmiClass& DiskDriveClass() {
  static const LinuxWmiClass cls{u"root\\CIMV2",
                                 u"Win32_DiskDrive",
                                 {u"DeviceID", u"FirmwareRevision", u"Index", u"InterfaceType",
                                  u"MediaType", u"Model", u"SerialNumber", u"Size"},
                                 &ListDiskDrives};
  return cls;
}

}  // namespace brask::platform::os_linux
