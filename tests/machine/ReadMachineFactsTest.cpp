// The Windows readers over a fake WMI holding the classes as Windows fills them, nulls
// included: what becomes of each class's answers, the fallback from MSFT_PhysicalDisk to
// Win32_DiskDrive, and that a failing or silent source costs only its own facts and says so.
#include <gtest/gtest.h>

#include <chrono>

#include "FactsText.h"
#include "base/Utf.h"
#include "machine/windows/WmiReaders.h"
#include "support/FakeWmi.h"

namespace brask::machine {
namespace {

using platform::WmiNull;
using platform::WmiValue;
using test::FakeWmi;
using test::WmiProperties;
using Strings = std::vector<std::string>;

constexpr char16_t kCimv2[] = u"root\\CIMV2";

// Every source as the program reads them, with a bound no test reaches unless a class hangs.
FactsReading Read(std::chrono::milliseconds bound = std::chrono::seconds(10)) {
  return ReadSources(os_windows::WmiReaders(bound));
}

MachineFacts ReadFacts() {
  return Read().facts;
}
constexpr char16_t kStorage[] = u"root\\Microsoft\\Windows\\Storage";

// The text is copied into a UTF-16 string, so the pointer must not be null; a null property is
// written as WmiNull{} instead.
WmiValue T(const char16_t* text) {
  return std::u16string(text);
}
// Booleans are given through this as well: 0 is false and -1, the value of VARIANT_TRUE, is true.
WmiValue N(int64_t number) {
  return number;
}

// Domain and Workgroup hold the same text here, so it is PartOfDomain = 0 that keeps WORKGROUP out
// of the domain fact. The two host names differ in case, which shows that DNSHostName is taken
// before Name.
WmiProperties ComputerInWorkgroup() {
  return {{u"Name", T(u"PC-SERWIS")},
          {u"DNSHostName", T(u"pc-serwis")},
          {u"Domain", T(u"WORKGROUP")},
          {u"Workgroup", T(u"WORKGROUP")},
          {u"PartOfDomain", N(0)}};
}

// There is no kernel release among these properties, hence the "kernel -" in the expected line.
WmiProperties Windows11() {
  return {{u"Caption", T(u"Microsoft Windows 11 Pro")},
          {u"Version", T(u"10.0.22631")},
          {u"BuildNumber", T(u"22631")},
          {u"OSArchitecture", T(u"64-bit")}};
}

// Three disks as Windows 11 lists them in both classes: disk numbers 0..2.
std::vector<WmiProperties> PhysicalDisks() {
  // In kStorageDisks BusType 17 comes out as NVMe, 11 as SATA and 7 as USB; MediaType 4 is an SSD,
  // 3 an HDD and 0 gives no kind. The fourth entry, the disk image with BusType 15, has no line
  // there because it is not a physical disk.
  return {
      {{u"DeviceId", T(u"0")},
       {u"FriendlyName", T(u"Samsung SSD 980 PRO 1TB")},
       {u"Model", T(u"Samsung SSD 980 PRO 1TB")},
       {u"SerialNumber", T(u"0025_3852_1190_C1A4.")},
       {u"FirmwareVersion", T(u"5B2QGXA7")},
       {u"Size", N(1000204886016)},
       {u"BusType", N(17)},
       {u"MediaType", N(4)}},
      {{u"DeviceId", T(u"1")},
       {u"FriendlyName", T(u"ST1000DM010-2EP102")},
       {u"Model", T(u"ST1000DM010-2EP102")},
       {u"SerialNumber", WmiNull{}},  // Windows gives none for some SATA bridges
       {u"FirmwareVersion", T(u"CC43")},
       {u"Size", T(u"1000204886016")},  // a uint64 as WMI's decimal text
       {u"BusType", N(11)},
       {u"MediaType", N(3)}},
      {{u"DeviceId", T(u"2")},
       {u"FriendlyName", T(u"SanDisk Cruzer Blade")},
       {u"Model", WmiNull{}},
       {u"SerialNumber", T(u"4C530001230906114420    ")},
       {u"FirmwareVersion", T(u"1.00")},
       {u"Size", N(15631122432)},
       {u"BusType", N(7)},
       {u"MediaType", N(0)}},
      {{u"DeviceId", T(u"3")},  // a mounted disk image
       {u"FriendlyName", T(u"Msft Virtual Disk")},
       {u"Model", T(u"Virtual Disk")},
       {u"SerialNumber", WmiNull{}},
       {u"FirmwareVersion", T(u"1.0")},
       {u"Size", N(1073741824)},
       {u"BusType", N(15)},
       {u"MediaType", N(0)}},
  };
}

// Serial and size are whole WmiValues so that a caller can pass a null. The device name gets a
// single character, u'0' + index, so index must stay within 0 to 9: index 2 ends the name in
// PHYSICALDRIVE2.
WmiProperties DiskDrive(int64_t index, const char16_t* model, WmiValue serial, WmiValue size,
                        const char16_t* interfaceType, const char16_t* mediaType) {
  return {
      {u"Index", N(index)},
      {u"DeviceID", std::u16string(u"\\\\.\\PHYSICALDRIVE") + static_cast<char16_t>(u'0' + index)},
      {u"Model", T(model)},
      {u"SerialNumber", std::move(serial)},
      {u"FirmwareRevision", T(u"FW01")},
      {u"Size", std::move(size)},
      {u"InterfaceType", T(interfaceType)},
      {u"MediaType", T(mediaType)}};
}

// Win32_DiskDrive lists the disks in another order than MSFT_PhysicalDisk, and an empty
// card reader slot as a drive without a size.
std::vector<WmiProperties> DiskDrives() {
  // Sizes of disks 0 and 1 are whole cylinders of 255 * 63 * 512 = 8225280 bytes, 121601 of them
  // making 1000202273280, a little below the 1000204886016 of the storage class. Together with the
  // FW01 firmware this shows in a result which class a value came from. Disk 4 has no partner in
  // PhysicalDisks.
  return {
      DiskDrive(2, u"SanDisk Cruzer Blade USB Device", T(u"4C530001230906114420"), N(15631122432),
                u"USB", u"Removable Media"),
      DiskDrive(0, u"Samsung SSD 980 PRO 1TB", T(u"0025_3852_1190_C1A4."), N(1000202273280),
                u"SCSI", u"Fixed hard disk media"),
      DiskDrive(1, u"ST1000DM010-2EP102", WmiNull{}, N(1000202273280), u"IDE",
                u"Fixed hard disk media"),
      DiskDrive(4, u"Generic- SD/MMC USB Device", WmiNull{}, WmiNull{}, u"USB", u"Removable Media"),
  };
}

// MAC, type and physical flag are WmiValues because real adapters leave them null; the calls below
// do so for Bluetooth and the debug adapter.
WmiProperties Adapter(const char16_t* name, const char16_t* connection, WmiValue mac, WmiValue type,
                      WmiValue physical) {
  return {{u"Name", T(name)},
          {u"NetConnectionID", T(connection)},
          {u"MACAddress", std::move(mac)},
          {u"AdapterTypeID", std::move(type)},
          {u"PhysicalAdapter", std::move(physical)}};
}

std::vector<WmiProperties> NetworkAdapters() {
  // Only the first four of these eight are expected in the result. The three wireless ones differ
  // in what gives them away: the Intel and Realtek cards report type 0 and have Wi-Fi or 802.11 in
  // their names, while the Qualcomm card has neither and reports type 9. The addresses in lower
  // case and with dashes must come out in upper case with colons.
  return {
      Adapter(u"Intel(R) Ethernet Connection (7) I219-V", u"Ethernet", T(u"00:1A:2B:3C:4D:5E"),
              N(0), N(-1)),
      // Wi-Fi drivers present themselves as Ethernet 802.3.
      Adapter(u"Intel(R) Wi-Fi 6 AX201 160MHz", u"Wi-Fi", T(u"a4:b1:c1:d2:e3:f4"), N(0), N(-1)),
      Adapter(u"Realtek RTL8821CE 802.11ac PCIe Adapter", u"Sieć", T(u"10-20-30-40-50-60"), N(0),
              N(-1)),
      Adapter(u"Qualcomm Atheros QCA9377", u"Połączenie", T(u"70:80:90:A0:B0:C0"), N(9), N(-1)),
      // A Bluetooth adapter that is switched off: physical, without an address.
      Adapter(u"Bluetooth Device (Personal Area Network)", u"Bluetooth", WmiNull{}, WmiNull{},
              N(-1)),
      Adapter(u"WAN Miniport (IP)", u"", T(u"50:50:54:50:30:30"), N(0), N(0)),
      Adapter(u"Hyper-V Virtual Ethernet Adapter", u"vEthernet", T(u"00:15:5D:01:02:03"), N(0),
              N(0)),
      Adapter(u"Microsoft Kernel Debug Network Adapter", u"", WmiNull{}, WmiNull{}, WmiNull{}),
  };
}

// Tests start from this full set and then take away or replace one class, so a difference in the
// result comes from that one change.
void AllClasses(FakeWmi& wmi) {
  wmi.Class(kCimv2, u"Win32_ComputerSystem", {ComputerInWorkgroup()})
      .Class(kCimv2, u"Win32_OperatingSystem", {Windows11()})
      .Class(kCimv2, u"Win32_DiskDrive", DiskDrives())
      .Class(kCimv2, u"Win32_NetworkAdapter", NetworkAdapters())
      .Class(kStorage, u"MSFT_PhysicalDisk", PhysicalDisks());
}

// Name and removable flag come from the matching Win32_DiskDrive, the rest from MSFT_PhysicalDisk,
// in that class's order. Disk 2 shows two repairs: its null Model is replaced by FriendlyName, and
// the spaces after its serial number are gone. Disk 1's size, given as text, reads the same as
// disk 0's number.
const Strings kStorageDisks = {
    "\\\\.\\PHYSICALDRIVE0 | Samsung SSD 980 PRO 1TB | 0025_3852_1190_C1A4. | 5B2QGXA7 | "
    "1000204886016 | NVMe | SSD | removable false",
    "\\\\.\\PHYSICALDRIVE1 | ST1000DM010-2EP102 | - | CC43 | 1000204886016 | SATA | HDD | "
    "removable false",
    "\\\\.\\PHYSICALDRIVE2 | SanDisk Cruzer Blade | 4C530001230906114420 | 1.00 | 15631122432 | "
    "USB | - | removable true",
};

TEST(MachineFactsFromWmi, EveryClassAsWindowsFillsIt) {
  FakeWmi wmi;
  AllClasses(wmi);
  const MachineFacts facts = ReadFacts();
  EXPECT_EQ(ComputerText(facts.computer), "pc-serwis | domain - | workgroup WORKGROUP");
  EXPECT_EQ(OsText(facts.operatingSystem),
            "Microsoft Windows 11 Pro | 10.0.22631 | build 22631 | kernel - | 64-bit");
  EXPECT_EQ(Lines(facts.disks, DiskText), kStorageDisks);
  EXPECT_EQ(Lines(facts.networkAdapters, AdapterText),
            (Strings{"Intel(R) Ethernet Connection (7) I219-V | 00:1A:2B:3C:4D:5E | wired",
                     "Intel(R) Wi-Fi 6 AX201 160MHz | A4:B1:C1:D2:E3:F4 | wireless",
                     "Realtek RTL8821CE 802.11ac PCIe Adapter | 10:20:30:40:50:60 | wireless",
                     "Qualcomm Atheros QCA9377 | 70:80:90:A0:B0:C0 | wireless"}));
  for (const auto& q : wmi.state().queries) EXPECT_EQ(q.language, u"WQL");
}

TEST(MachineFactsFromWmi, DomainOrWorkgroupAsPartOfDomainSays) {
  const struct {
    const char* what;
    WmiProperties system;
    std::string expected;
  } cases[] = {
      {"in a domain",
       {{u"Name", T(u"PC-01")},
        {u"DNSHostName", T(u"pc-01")},
        {u"Domain", T(u"firma.local")},
        {u"Workgroup", WmiNull{}},
        {u"PartOfDomain", N(-1)}},
       "pc-01 | domain firma.local | workgroup -"},
      {"a workgroup only in Domain",
       {{u"Name", T(u"PC-02")},
        {u"DNSHostName", T(u"pc-02")},
        {u"Domain", T(u"BIURO")},
        {u"Workgroup", WmiNull{}},
        {u"PartOfDomain", N(0)}},
       "pc-02 | domain - | workgroup BIURO"},
      {"Wine: no DNSHostName, Workgroup or PartOfDomain",
       {{u"Name", T(u"WINEHOST")}, {u"Domain", T(u"WORKGROUP")}},
       "WINEHOST | domain - | workgroup -"},
      {"null names",
       {{u"Name", WmiNull{}}, {u"DNSHostName", T(u"   ")}},
       "- | domain - | workgroup -"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeWmi wmi;
    AllClasses(wmi);
    wmi.Class(kCimv2, u"Win32_ComputerSystem", {c.system});
    EXPECT_EQ(ComputerText(ReadFacts().computer), c.expected);
  }
}

// Older Windows have no Storage namespace; a Windows without the Storage service's provider has
// the namespace without the class; Wine has the class and lists no disk in it. The drives are
// read instead, without a kind, and an empty card reader slot stays out.
TEST(MachineFactsFromWmi, WithoutStorageTheDiskDrives) {
  const Strings expected = {
      "\\\\.\\PHYSICALDRIVE2 | SanDisk Cruzer Blade USB Device | 4C530001230906114420 | FW01 | "
      "15631122432 | USB | - | removable true",
      "\\\\.\\PHYSICALDRIVE0 | Samsung SSD 980 PRO 1TB | 0025_3852_1190_C1A4. | FW01 | "
      "1000202273280 | SCSI | - | removable false",
      "\\\\.\\PHYSICALDRIVE1 | ST1000DM010-2EP102 | - | FW01 | 1000202273280 | IDE | - | "
      "removable false",
  };
  for (const char* storage : {"no namespace", "no class", "no disk listed"}) {
    SCOPED_TRACE(storage);
    FakeWmi wmi;
    AllClasses(wmi);
    if (storage == std::string_view("no namespace")) {
      wmi.state().missingNamespaces.push_back(kStorage);
    } else if (storage == std::string_view("no class")) {
      wmi.state().classes[kStorage].clear();
      wmi.Class(kStorage, u"MSFT_StorageSubSystem", {});
    } else {
      wmi.Class(kStorage, u"MSFT_PhysicalDisk", {});
    }
    const MachineFacts facts = ReadFacts();
    EXPECT_EQ(Lines(facts.disks, DiskText), expected);
    EXPECT_EQ(facts.networkAdapters.size(), 4u) << "the other sources are still read";
  }
}

TEST(MachineFactsFromWmi, WithoutTheDrivesStorageAloneHasNoNameOrRemovable) {
  FakeWmi wmi;
  AllClasses(wmi);
  wmi.state().classes[kCimv2].erase(u"Win32_DiskDrive");
  Strings expected;
  for (std::string line : kStorageDisks) {
    line = line.substr(line.find(" | ") + 3);
    line = line.substr(0, line.rfind(" | removable"));
    expected.push_back("- | " + line + " | removable -");
  }
  EXPECT_EQ(Lines(ReadFacts().disks, DiskText), expected);
}

// Each class that fails leaves its part empty and one warning naming the source and the cause;
// the others are read and nothing is thrown.
TEST(MachineFactsFromWmi, AFailingSourceCostsOnlyItsOwnFactsAndSaysSo) {
  const struct {
    const char16_t* missingClass;
    bool computer, os, disks, adapters;
    std::string warning;
  } cases[] = {
      {u"Win32_ComputerSystem", false, true, true, true,
       "computer: WMI class Win32_ComputerSystem does not exist in root\\CIMV2 "
       "(WBEM_E_INVALID_CLASS)"},
      {u"Win32_OperatingSystem", true, false, true, true,
       "operating system: WMI class Win32_OperatingSystem does not exist in root\\CIMV2 "
       "(WBEM_E_INVALID_CLASS)"},
      {u"Win32_NetworkAdapter", true, true, true, false,
       "network adapters: WMI class Win32_NetworkAdapter does not exist in root\\CIMV2 "
       "(WBEM_E_INVALID_CLASS)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(base::Utf16ToUtf8(c.missingClass));
    FakeWmi wmi;
    AllClasses(wmi);
    wmi.state().classes[kCimv2].erase(c.missingClass);
    FactsReading reading;
    ASSERT_NO_THROW(reading = Read());
    const MachineFacts& facts = reading.facts;
    EXPECT_EQ(facts.computer.has_value(), c.computer);
    EXPECT_EQ(facts.operatingSystem.has_value(), c.os);
    EXPECT_EQ(!facts.disks.empty(), c.disks);
    EXPECT_EQ(!facts.networkAdapters.empty(), c.adapters);
    EXPECT_EQ(reading.warnings, Strings{c.warning});
  }

  // Nothing answers at all: no locator, no connection, no query. Each source says so.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    FakeWmi wmi;
    AllClasses(wmi);
    auto& failure = way == 0   ? wmi.state().failCreate
                    : way == 1 ? wmi.state().failConnect
                               : wmi.state().failQuery;
    failure = "WMI is not available (0x80041014)";
    FactsReading reading;
    ASSERT_NO_THROW(reading = Read());
    EXPECT_FALSE(reading.facts.computer);
    EXPECT_FALSE(reading.facts.operatingSystem);
    EXPECT_TRUE(reading.facts.disks.empty());
    EXPECT_TRUE(reading.facts.networkAdapters.empty());
    EXPECT_EQ(reading.warnings, (Strings{"computer: WMI is not available (0x80041014)",
                                         "operating system: WMI is not available (0x80041014)",
                                         "disks: WMI is not available (0x80041014)",
                                         "network adapters: WMI is not available (0x80041014)"}));
  }
}

// A class whose provider never answers (a real PC's stuck storage provider) costs its source's
// facts when WMI's row timeout, given the source's bound, passes; the others are all read, on
// the same thread, and the whole read ends soon after the one bound.
TEST(MachineFactsFromWmi, ASilentSourceCostsOnlyItsOwnFactsAfterItsBound) {
  const struct {
    std::vector<std::u16string> hangingClasses;
    bool computer, os, disks, adapters;
    std::string warningStart;
  } cases[] = {
      {{u"Win32_ComputerSystem"},
       false,
       true,
       true,
       true,
       "computer: The WMI query \"SELECT * FROM Win32_ComputerSystem\" gave no result"},
      {{u"MSFT_PhysicalDisk", u"Win32_DiskDrive"},
       true,
       true,
       false,
       true,
       "disks: The WMI query \"SELECT * FROM MSFT_PhysicalDisk\" gave no result"},
      {{u"Win32_NetworkAdapter"},
       true,
       true,
       true,
       false,
       "network adapters: The WMI query \"SELECT * FROM Win32_NetworkAdapter\" gave no result"},
  };
  constexpr std::chrono::milliseconds kBound{300};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warningStart);
    FakeWmi wmi;
    AllClasses(wmi);
    wmi.state().hangingClasses = c.hangingClasses;

    const auto start = std::chrono::steady_clock::now();
    const FactsReading reading = Read(kBound);
    const auto took = std::chrono::steady_clock::now() - start;

    EXPECT_GE(took, kBound);
    EXPECT_LT(took, 2 * kBound + std::chrono::seconds(2)) << "one bound per source, not per query";
    EXPECT_EQ(reading.facts.computer.has_value(), c.computer);
    EXPECT_EQ(reading.facts.operatingSystem.has_value(), c.os);
    EXPECT_EQ(!reading.facts.disks.empty(), c.disks);
    EXPECT_EQ(!reading.facts.networkAdapters.empty(), c.adapters);
    ASSERT_EQ(reading.warnings.size(), 1u);
    EXPECT_EQ(reading.warnings[0].substr(0, c.warningStart.size()), c.warningStart);
  }
}

// Storage's provider that never answers is a missing Storage class: the drives are the disks.
TEST(MachineFactsFromWmi, SilentStorageLeavesTheDiskDrives) {
  FakeWmi wmi;
  AllClasses(wmi);
  wmi.state().hangingClasses = {u"MSFT_PhysicalDisk"};
  const FactsReading reading = Read(std::chrono::milliseconds(200));
  EXPECT_EQ(reading.facts.disks.size(), 3u);
  EXPECT_TRUE(reading.warnings.empty());
}

}  // namespace
}  // namespace brask::machine
