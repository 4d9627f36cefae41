#include "machine/ReadMachineFacts.h"

#include <functional>
#include <map>
#include <string_view>

#include "base/Error.h"
#include "base/Utf.h"
#include "machine/ReadWithin.h"
#include "platform/KernelRelease.h"
#include "platform/Wmi.h"

namespace brask::machine {

namespace {

using platform::WmiObject;
using platform::WmiValue;

constexpr std::u16string_view kCimv2 = u"root\\CIMV2";
constexpr std::u16string_view kStorage = u"root\\Microsoft\\Windows\\Storage";

// Every query asks for all properties: a class of an older Windows (or Wine) that lacks one
// property would otherwise refuse the whole query. Has() tells which are there.
void ForEachObject(platform::WmiLocator& locator, std::u16string_view nameSpace,
                   std::u16string_view query, const std::function<void(const WmiObject&)>& each) {
  const auto services = locator.ConnectServer(u"localhost", nameSpace, u"", u"");
  const auto objects = services->ExecQuery(query, u"WQL", platform::kWbemFlagForwardOnly);
  while (const auto object = objects->Next()) each(*object);
}

void ForEachObject(std::u16string_view nameSpace, std::u16string_view query,
                   const std::function<void(const WmiObject&)>& each) {
  ForEachObject(*platform::CreateWmiLocator(), nameSpace, query, each);
}

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\0';
}

// A text property, trimmed (Windows pads serial numbers and models with spaces); a missing,
// null or blank property is none. A number is given as its decimal text.
std::optional<std::string> Text(const WmiObject& object, std::u16string_view name) {
  if (!object.Has(name)) return std::nullopt;
  const WmiValue value = object.Get(name);
  if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
  const auto* text = std::get_if<std::u16string>(&value);
  if (text == nullptr) return std::nullopt;
  std::u16string_view view(*text);
  while (!view.empty() && IsBlank(view.front())) view.remove_prefix(1);
  while (!view.empty() && IsBlank(view.back())) view.remove_suffix(1);
  if (view.empty()) return std::nullopt;
  return base::Utf16ToUtf8(view);
}

// An integer property; 64-bit ones may come as decimal text. Anything else is none.
std::optional<int64_t> Number(const WmiObject& object, std::u16string_view name) {
  if (!object.Has(name)) return std::nullopt;
  const WmiValue value = object.Get(name);
  if (const auto* number = std::get_if<int64_t>(&value)) return *number;
  if (const auto text = Text(object, name)) {
    int64_t parsed = 0;
    for (const char c : *text) {
      if (c < '0' || c > '9' || parsed > (INT64_MAX - 9) / 10) return std::nullopt;
      parsed = parsed * 10 + (c - '0');
    }
    return parsed;
  }
  return std::nullopt;
}

std::optional<bool> Flag(const WmiObject& object, std::u16string_view name) {
  const WmiValue value = object.Has(name) ? object.Get(name) : WmiValue{};
  if (const auto* number = std::get_if<int64_t>(&value)) return *number != 0;
  return std::nullopt;
}

std::optional<uint64_t> Bytes(const WmiObject& object, std::u16string_view name) {
  const auto size = Number(object, name);
  if (!size || *size <= 0) return std::nullopt;
  return static_cast<uint64_t>(*size);
}

// None when the class lists no object.
std::optional<ComputerFacts> ReadComputer() {
  std::optional<ComputerFacts> computer;
  ForEachObject(kCimv2, u"SELECT * FROM Win32_ComputerSystem", [&](const WmiObject& system) {
    computer.emplace();
    computer->hostName = Text(system, u"DNSHostName");
    if (!computer->hostName) computer->hostName = Text(system, u"Name");
    // Outside a domain, Windows gives the workgroup's name in Domain as well.
    const auto partOfDomain = Flag(system, u"PartOfDomain");
    if (partOfDomain == true) {
      computer->domain = Text(system, u"Domain");
    } else if (partOfDomain == false) {
      computer->workgroup = Text(system, u"Workgroup");
      if (!computer->workgroup) computer->workgroup = Text(system, u"Domain");
    }
  });
  return computer;
}

std::optional<OperatingSystemFacts> ReadOperatingSystem() {
  std::optional<OperatingSystemFacts> os;
  ForEachObject(kCimv2, u"SELECT * FROM Win32_OperatingSystem", [&](const WmiObject& system) {
    os.emplace();
    os->name = Text(system, u"Caption");
    os->version = Text(system, u"Version");
    os->buildNumber = Text(system, u"BuildNumber");
    os->kernelRelease = Text(system, platform::kKernelReleaseProperty);
    os->architecture = Text(system, u"OSArchitecture");
  });
  return os;
}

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

std::vector<DiskDrive> ReadDiskDrives(platform::WmiLocator& locator) {
  std::vector<DiskDrive> drives;
  ForEachObject(locator, kCimv2, u"SELECT * FROM Win32_DiskDrive", [&](const WmiObject& drive) {
    DiskDrive d;
    d.index = Number(drive, u"Index");
    d.facts.name = Text(drive, u"DeviceID");
    d.facts.model = Text(drive, u"Model");
    d.facts.serialNumber = Text(drive, u"SerialNumber");
    d.facts.firmwareRevision = Text(drive, u"FirmwareRevision");
    d.facts.sizeBytes = Bytes(drive, u"Size");
    d.facts.interfaceType = Text(drive, u"InterfaceType");
    d.facts.removable = RemovableFromMediaType(Text(drive, u"MediaType"));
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
                                         const std::vector<DiskDrive>& drives) {
  std::vector<DiskFacts> disks;
  ForEachObject(locator, kStorage, u"SELECT * FROM MSFT_PhysicalDisk", [&](const WmiObject& disk) {
    const auto busType = Number(disk, u"BusType");
    if (busType == kBusFileBackedVirtual || busType == kBusStorageSpaces) return;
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
    // The disk number is Win32_DiskDrive's Index: the drive gives the name and whether the
    // medium comes out, which this class does not say.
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

std::vector<DiskFacts> ReadDisks() {
  // Both disk classes through one locator, so that a system's WMI may share work between them.
  const auto locator = platform::CreateWmiLocator();
  std::vector<DiskDrive> drives;
  bool drivesRead = false;
  try {
    drives = ReadDiskDrives(*locator);
    drivesRead = true;
  } catch (const base::Error&) {
    // MSFT_PhysicalDisk alone still gives the disks, without names and removable flags.
  }
  std::vector<DiskFacts> disks;
  try {
    disks = ReadPhysicalDisks(*locator, drives);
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

bool NamesWireless(const std::optional<std::string>& name) {
  if (!name) return false;
  const std::u16string text = base::Utf8ToUtf16(*name);
  for (const std::u16string_view word : {u"wi-fi", u"wifi", u"wireless", u"wlan", u"802.11"})
    for (size_t i = 0; i + word.size() <= text.size(); ++i)
      if (base::EqualsIgnoreAsciiCase(std::u16string_view(text).substr(i, word.size()), word))
        return true;
  return false;
}

// "00-1a-2b-3c-4d-5e" and "00:1A:2B:3C:4D:5E" alike become the latter.
std::string MacAddress(std::string text) {
  for (char& c : text) {
    if (c == '-') c = ':';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

constexpr int64_t kAdapterTypeEthernet = 0;
constexpr int64_t kAdapterTypeWireless = 9;

std::vector<NetworkAdapterFacts> ReadNetworkAdapters() {
  std::vector<NetworkAdapterFacts> adapters;
  ForEachObject(kCimv2, u"SELECT * FROM Win32_NetworkAdapter", [&](const WmiObject& adapter) {
    const auto mac = Text(adapter, u"MACAddress");
    if (Flag(adapter, u"PhysicalAdapter") != true || !mac) return;
    NetworkAdapterFacts facts;
    facts.name = Text(adapter, u"Name");
    facts.macAddress = MacAddress(*mac);
    // Windows gives most Wi-Fi adapters type 0 (Ethernet 802.3), as their drivers present
    // them; their names tell them apart.
    const auto type = Number(adapter, u"AdapterTypeID");
    if (type == kAdapterTypeWireless || NamesWireless(facts.name) ||
        NamesWireless(Text(adapter, u"NetConnectionID")))
      facts.kind = NetworkKind::Wireless;
    else if (type == kAdapterTypeEthernet)
      facts.kind = NetworkKind::Wired;
    adapters.push_back(std::move(facts));
  });
  return adapters;
}

}  // namespace

MachineFacts ReadMachineFacts(std::chrono::milliseconds boundPerSource) {
  MachineFacts facts;
  // One source after another, each on its own thread: a source that hangs costs its bound.
  if (auto computer = ReadWithin<std::optional<ComputerFacts>>(boundPerSource, ReadComputer))
    facts.computer = std::move(*computer);
  if (auto os =
          ReadWithin<std::optional<OperatingSystemFacts>>(boundPerSource, ReadOperatingSystem))
    facts.operatingSystem = std::move(*os);
  if (auto disks = ReadWithin<std::vector<DiskFacts>>(boundPerSource, ReadDisks))
    facts.disks = std::move(*disks);
  if (auto adapters =
          ReadWithin<std::vector<NetworkAdapterFacts>>(boundPerSource, ReadNetworkAdapters))
    facts.networkAdapters = std::move(*adapters);
  return facts;
}

}  // namespace brask::machine
