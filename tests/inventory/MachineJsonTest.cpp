// The machine's facts in `brask json`: each fact under its member name, absent facts left out
// rather than null, and none of them for a table from a file.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "cli/Commands.h"
#include "inventory/InventoryDocument.h"
#include "machine/ReadMachineFacts.h"
#include "support/FakeWmi.h"
#include "support/Fixtures.h"
#include "support/TableBuilder.h"

namespace brask::inventory {
namespace {

using json = nlohmann::ordered_json;
using machine::DiskKind;
using machine::NetworkKind;

// One System Information structure (type 1) with a single string, the product name at offset 0x05,
// then the end of the table. With no processor or memory structure in it, whatever the readiness
// verdict needs from those stays unknown.
std::vector<uint8_t> SmallTable() {
  test::TableBuilder t;
  t.Add(test::Structure(1, 0x1B, 0x0100).Byte(0x05, 1).Strings({"ThinkPad"})).End();
  return t.Bytes();
}

// The members that Members picks out unless told otherwise.
// TheCommandReadsThisMachineOnlyWithoutAFile walks the list too, so a name added here is also
// expected to be missing from the output for a file.
constexpr std::initializer_list<const char*> kFactMembers = {"computer", "operating_system",
                                                             "disks", "network_adapters"};
// What a technician checks before a PC leaves, and the verdict on Windows 11.
constexpr std::initializer_list<const char*> kCheckMembers = {
    "disk_health",       "disk_health_needs_administrator",
    "batteries",         "displays",
    "firmware_security", "windows11_readiness"};

// Builds the whole inventory document over SmallTable, parses it and returns just the named
// members, in the order of `keys`. A nullopt for `facts` stands for a table from a file, while an
// empty MachineFacts stands for a machine whose sources gave nothing. ordered_json compares
// objects member by member in sequence, so an expected value has to list its members in the order
// the document writes them.
json Members(const std::optional<machine::MachineFacts>& facts, Layout layout = Layout::Pretty,
             std::initializer_list<const char*> keys = kFactMembers) {
  smbios::TRawSMBIOSData data;
  data.SMBIOSMajorVersion = 3;
  data.SMBIOSMinorVersion = 2;
  data.SMBIOSTableData = SmallTable();
  // Length has to agree with the bytes in SMBIOSTableData, so it is taken from the vector after
  // the table is stored.
  data.Length = static_cast<uint32_t>(data.SMBIOSTableData.size());
  const smbios::TSmbiosReader reader(data);
  json doc = json::parse(InventoryJson(reader, {}, {}, layout, facts));
  json members = json::object();
  // The contains test matters: operator[] on a json that is not const adds a null for a missing
  // key, which would blur the difference between an absent member and a null one.
  for (const char* key : keys)
    if (doc.contains(key)) members[key] = doc[key];
  return members;
}

// Three disks cover the range: one with its fields set, one with some left out, and one with
// nothing set, which must come out as an empty object in its place in the list. The nullopt in the
// computer and in the operating system must leave no trace in the output.
TEST(MachineJson, EveryFactUnderItsName) {
  machine::MachineFacts facts;
  facts.computer = {"pc-01", "firma.local", std::nullopt};
  facts.operatingSystem = {"Debian GNU/Linux 12 (bookworm)", "12", std::nullopt, "6.1.0-28-amd64",
                           "x86_64"};
  facts.disks.push_back({"nvme0n1", "Samsung SSD 980 PRO 1TB", "S5GXNF0R123456A", "5B2QGXA7",
                         1000204886016, "NVMe", DiskKind::SSD, false});
  // The size is the largest 64-bit unsigned value, 2^64 - 1. A writer that went through a double
  // would round it to 18446744073709551616, and one that used a signed integer would give -1, so
  // either slip breaks the comparison.
  facts.disks.push_back({"sdb", std::nullopt, std::nullopt, std::nullopt, 18446744073709551615u,
                         "SATA", DiskKind::HDD, true});
  facts.disks.push_back({});
  facts.networkAdapters.push_back({"enp3s0", "00:1A:2B:3C:4D:5E", NetworkKind::Wired, true});
  facts.networkAdapters.push_back({"wlp2s0", "A4:B1:C1:D2:E3:F4", NetworkKind::Wireless, true});
  facts.networkAdapters.push_back({std::nullopt, std::nullopt, std::nullopt, false});
  // The order of members counts here, also inside the nested objects. json::array states outright
  // that a list is meant, since nlohmann turns a braced list of pairs that begin with a string
  // into an object.
  const json expected = {
      {"computer", {{"host_name", "pc-01"}, {"domain", "firma.local"}}},
      {"operating_system",
       {{"name", "Debian GNU/Linux 12 (bookworm)"},
        {"version", "12"},
        {"kernel_release", "6.1.0-28-amd64"},
        {"architecture", "x86_64"}}},
      {"disks", json::array({{{"name", "nvme0n1"},
                              {"model", "Samsung SSD 980 PRO 1TB"},
                              {"serial_number", "S5GXNF0R123456A"},
                              {"firmware_revision", "5B2QGXA7"},
                              {"size", 1000204886016u},
                              {"interface", "NVMe"},
                              {"kind", "SSD"},
                              {"removable", false}},
                             {{"name", "sdb"},
                              {"size", 18446744073709551615u},
                              {"interface", "SATA"},
                              {"kind", "HDD"},
                              {"removable", true}},
                             json::object()})},
      {"network_adapters", json::array({{{"name", "enp3s0"},
                                         {"mac_address", "00:1A:2B:3C:4D:5E"},
                                         {"kind", "wired"},
                                         {"physical", true}},
                                        {{"name", "wlp2s0"},
                                         {"mac_address", "A4:B1:C1:D2:E3:F4"},
                                         {"kind", "wireless"},
                                         {"physical", true}},
                                        {{"physical", false}}})},
  };
  EXPECT_EQ(Members(facts), expected);
  // The layout may change nothing but white space, so the parsed compact text must equal the same
  // value as the pretty one.
  EXPECT_EQ(Members(facts, Layout::Compact), expected);
}

// Fills each kind of check with edge values and compares the sections one by one. Some expected
// values are derived rather than copied: the wear percentage, the EDID version text, the TPM
// maker's name and the Windows 11 verdict.
TEST(MachineJson, TheChecksUnderTheirNames) {
  machine::MachineFacts facts;
  machine::DiskHealth nvme;
  nvme.disk = "nvme0n1";
  nvme.protocol = machine::DiskHealthProtocol::Nvme;
  nvme.passed = false;
  // The flags byte is written as a plain number, so 0x04 becomes 4. The extremes that follow (2^64
  // - 1 hours, a temperature below zero, 255 percent used) must pass through without being clamped
  // or wrapped.
  nvme.criticalWarning = 0x04;
  nvme.powerOnHours = 18446744073709551615u;
  nvme.temperatureCelsius = -5;
  nvme.percentageUsed = 255;
  nvme.availableSparePercent = 100;
  nvme.availableSpareThresholdPercent = 10;
  nvme.mediaErrors = 2;
  nvme.unsafeShutdowns = 41;
  // The protocol is left at its default, which the expected text shows to be ATA.
  machine::DiskHealth ata;
  ata.disk = "sda";
  ata.passed = true;
  ata.powerOnHours = 1;
  // A count of zero is a reading like the others and must be written as 0. It is the fields left
  // unset, such as the temperature here, that are left out.
  ata.reallocatedSectors = 0;
  ata.pendingSectors = 8;
  ata.uncorrectableSectors = 3;
  facts.diskHealth = {nvme, ata};
  facts.diskHealthNeedsAdministrator = true;
  machine::BatteryWear battery;
  battery.name = "BAT0";
  battery.manufacturer = "SMP";
  // The wear comes from these two capacities: 45030 / 57000 = 0.79, so 21.0 percent is gone. The
  // second battery, with neither capacity, gets no wear_percent and ends as an empty object.
  battery.designCapacityMilliwattHours = 57000;
  battery.fullChargeCapacityMilliwattHours = 45030;
  battery.cycleCount = 312;
  facts.batteries = {battery, machine::BatteryWear{}};
  machine::DisplayFacts panel;
  panel.connector = "card0-eDP-1";
  panel.makerId = "LGD";
  panel.makerName = "LG Display";
  // Written in decimal: 0x01E9 = 256 + 224 + 9 = 489.
  panel.productCode = 0x01E9;
  panel.texts = {"LG Display", "LP140WF6-SPB7"};
  panel.yearOfManufacture = 2017;
  // Version and revision are joined into one text, "1.4".
  panel.edidVersion = 1;
  panel.edidRevision = 4;
  panel.digital = true;
  panel.diagonalInches = 14.0;
  panel.nativeWidth = 1920;
  panel.nativeHeight = 1080;
  panel.refreshHz = 60.01;
  facts.displays = {panel};
  // Secure Boot that is not available fails the uefi_secure_boot requirement even though the boot
  // mode is UEFI, and that decides the verdict below.
  facts.firmwareSecurity =
      machine::FirmwareSecurity{machine::BootMode::Uefi, machine::SecureBootState::NotAvailable,
                                machine::TpmVersion::V2_0, "IFX"};
  const json doc = Members(facts, Layout::Compact, kCheckMembers);
  EXPECT_EQ(doc["disk_health"], json::parse(R"([
    {"disk": "nvme0n1", "protocol": "NVMe", "passed": false, "critical_warning": 4,
     "power_on_hours": 18446744073709551615, "temperature_celsius": -5, "percentage_used": 255,
     "available_spare_percent": 100, "available_spare_threshold_percent": 10,
     "media_errors": 2, "unsafe_shutdowns": 41},
    {"disk": "sda", "protocol": "ATA", "passed": true, "power_on_hours": 1,
     "reallocated_sectors": 0, "pending_sectors": 8, "uncorrectable_sectors": 3}])"));
  EXPECT_EQ(doc["disk_health_needs_administrator"], true);
  EXPECT_EQ(doc["batteries"], json::parse(R"([
    {"name": "BAT0", "manufacturer": "SMP", "design_capacity_mwh": 57000,
     "full_charge_capacity_mwh": 45030, "wear_percent": 21.0, "cycle_count": 312}, {}])"));
  EXPECT_EQ(doc["displays"], json::parse(R"([
    {"connector": "card0-eDP-1", "maker_id": "LGD", "maker_name": "LG Display",
     "product_code": 489, "texts": ["LG Display", "LP140WF6-SPB7"], "year_of_manufacture": 2017,
     "edid_version": "1.4", "digital": true, "diagonal_inches": 14.0, "native_width": 1920,
     "native_height": 1080, "refresh_hz": 60.01, "interlaced": false}])"));
  EXPECT_EQ(doc["firmware_security"], json::parse(R"(
    {"boot_mode": "UEFI", "secure_boot": "not available", "tpm": "2.0",
     "tpm_manufacturer": "IFX", "tpm_manufacturer_name": "Infineon"})"));
  // The small table names no processor and no memory: those are unknown, and so is the verdict
  // but for what is not met.
  const json& readiness = doc["windows11_readiness"];
  // One requirement that is not met settles the verdict, even while others are unknown. Compare
  // UnreadSourcesAndFiles, where the verdict stays "unknown".
  EXPECT_EQ(readiness["verdict"], "not ready");
  // ASSERT rather than EXPECT, because the lines below index up to element 7 and must not run on a
  // shorter list.
  ASSERT_EQ(readiness["requirements"].size(), 8u);
  EXPECT_EQ(readiness["requirements"][0],
            (json{{"requirement", "tpm_2_0"}, {"outcome", "met"}, {"text", "TPM 2.0: present"}}));
  EXPECT_EQ(readiness["requirements"][1]["requirement"], "uefi_secure_boot");
  EXPECT_EQ(readiness["requirements"][1]["outcome"], "not met");
  EXPECT_EQ(readiness["requirements"][7]["requirement"], "processor_listed");
  EXPECT_EQ(readiness["requirements"][7]["outcome"], "unknown");
  EXPECT_FALSE(readiness.contains("listed_model"));
}

TEST(MachineJson, UnreadSourcesAndFiles) {
  // Sources that could not be read: no computer or system, empty lists.
  EXPECT_EQ(Members(machine::MachineFacts{}),
            (json{{"disks", json::array()}, {"network_adapters", json::array()}}));
  // No facts at all differs from empty facts: here even the empty lists are missing.
  EXPECT_EQ(Members(std::nullopt), json::object());
  // The checks' sources unread: empty lists, no firmware; the verdict stands on what is known.
  const json checks = Members(machine::MachineFacts{}, Layout::Pretty, kCheckMembers);
  EXPECT_EQ(checks["disk_health"], json::array());
  // This flag is written as false even when nothing was read, whereas firmware_security disappears
  // altogether.
  EXPECT_EQ(checks["disk_health_needs_administrator"], false);
  EXPECT_EQ(checks["batteries"], json::array());
  EXPECT_EQ(checks["displays"], json::array());
  EXPECT_FALSE(checks.contains("firmware_security"));
  EXPECT_EQ(checks["windows11_readiness"]["verdict"], "unknown");
  EXPECT_EQ(Members(std::nullopt, Layout::Pretty, kCheckMembers), json::object());
}

// Through the command: this machine's facts without --from, none with it. Windows reads them
// from WMI (here the fake one); Linux from its own files, the same as a read of the facts gives.
TEST(MachineJson, TheCommandReadsThisMachineOnlyWithoutAFile) {
  test::FakeWmi wmi;
  wmi.Objects(u"root\\WMI", {test::RawTablesObject(SmallTable(), 3, 2)});
  // PartOfDomain of 0 turns the Domain text into a workgroup, so the Windows branch expects
  // "workgroup" and no "domain". The disk's Size is given as text and must come out as the number
  // 1000202273280.
  wmi.Class(u"root\\CIMV2", u"Win32_ComputerSystem",
            {{{u"DNSHostName", std::u16string(u"kasa-01")},
              {u"Domain", std::u16string(u"WORKGROUP")},
              {u"PartOfDomain", int64_t{0}}}})
      .Class(u"root\\CIMV2", u"Win32_OperatingSystem",
             {{{u"Caption", std::u16string(u"Microsoft Windows 10 Pro")}}})
      .Class(u"root\\CIMV2", u"Win32_VideoController", {})
      .Class(u"root\\CIMV2", u"Win32_DiskDrive",
             {{{u"Index", int64_t{0}},
               {u"Model", std::u16string(u"WDC WD10EZEX")},
               {u"Size", std::u16string(u"1000202273280")},
               {u"MediaType", std::u16string(u"Fixed hard disk media")}}})
      .Class(u"root\\CIMV2", u"Win32_NetworkAdapter", {});
  // With this namespace missing, the disk has to be described from Win32_DiskDrive alone. The
  // Windows branch accordingly expects a model, a size and the removable flag, but no kind.
  wmi.state().missingNamespaces.push_back(u"root\\Microsoft\\Windows\\Storage");

  std::string warnings;
  const json doc = json::parse(cli::RunJson(cli::Options{}, warnings));
#ifdef _WIN32
  EXPECT_EQ(doc["computer"], (json{{"host_name", "kasa-01"}, {"workgroup", "WORKGROUP"}}));
  EXPECT_EQ(doc["operating_system"], (json{{"name", "Microsoft Windows 10 Pro"}}));
  EXPECT_EQ(
      doc["disks"],
      json::array({{{"model", "WDC WD10EZEX"}, {"size", 1000202273280u}, {"removable", false}}}));
  EXPECT_EQ(doc["network_adapters"], json::array());
#else
  json facts;
  for (const char* member : kFactMembers)
    if (doc.contains(member)) facts[member] = doc[member];
  // Reads the facts a second time and compares. The check members are tested for presence alone,
  // since values such as a temperature may change between two reads.
  EXPECT_EQ(facts, Members(machine::ReadMachineFacts().facts));
  for (const char* member : kCheckMembers) {
    // firmware_security is excused because it is left out when it could not be read. The
    // string_view makes this a comparison of text; two const char pointers would be compared by
    // address.
    if (std::string_view(member) != "firmware_security") {
      EXPECT_TRUE(doc.contains(member)) << member << ": read on every reading of this machine";
    }
  }
#endif
  EXPECT_EQ(doc["format_version"], 1) << "members only added keep the version";

  test::TempDir dir;
  const auto file = dir.path() / "table.bin";
  const auto table = SmallTable();
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // RunJson opens the file.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(table.data()),
             static_cast<std::streamsize>(table.size()));
  cli::Options options;
  options.from = file;
  // The file holds nothing but structures, so the version that Members puts beside the table has
  // to come from the options here.
  options.smbiosVersion = {3, 2};
  // Counted after the first run, whose queries stay in the list. An equal count after the second
  // run shows that reading a file asked WMI for nothing.
  const size_t queries = wmi.state().queries.size();
  const json fromFile = json::parse(cli::RunJson(options, warnings));
  for (const auto& keys : {kFactMembers, kCheckMembers}) {
    for (const char* key : keys)
      EXPECT_FALSE(fromFile.contains(key)) << key << ": a file says nothing about this machine";
  }
  EXPECT_EQ(wmi.state().queries.size(), queries) << "nothing of this machine is asked for";
}

}  // namespace
}  // namespace brask::inventory
