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

std::vector<uint8_t> SmallTable() {
  test::TableBuilder t;
  t.Add(test::Structure(1, 0x1B, 0x0100).Byte(0x05, 1).Strings({"ThinkPad"})).End();
  return t.Bytes();
}

json Members(const std::optional<machine::MachineFacts>& facts, Layout layout = Layout::Pretty) {
  smbios::TRawSMBIOSData data;
  data.SMBIOSMajorVersion = 3;
  data.SMBIOSMinorVersion = 2;
  data.SMBIOSTableData = SmallTable();
  data.Length = static_cast<uint32_t>(data.SMBIOSTableData.size());
  const smbios::TSmbiosReader reader(data);
  json doc = json::parse(InventoryJson(reader, {}, {}, layout, facts));
  json members = json::object();
  for (const char* key : {"computer", "operating_system", "disks", "network_adapters"})
    if (doc.contains(key)) members[key] = doc[key];
  return members;
}

TEST(MachineJson, EveryFactUnderItsName) {
  machine::MachineFacts facts;
  facts.computer = {"pc-01", "firma.local", std::nullopt};
  facts.operatingSystem = {"Debian GNU/Linux 12 (bookworm)", "12", std::nullopt, "6.1.0-28-amd64",
                           "x86_64"};
  facts.disks.push_back({"nvme0n1", "Samsung SSD 980 PRO 1TB", "S5GXNF0R123456A", "5B2QGXA7",
                         1000204886016, "NVMe", DiskKind::SSD, false});
  facts.disks.push_back({"sdb", std::nullopt, std::nullopt, std::nullopt, 18446744073709551615u,
                         "SATA", DiskKind::HDD, true});
  facts.disks.push_back({});
  facts.networkAdapters.push_back({"enp3s0", "00:1A:2B:3C:4D:5E", NetworkKind::Wired, true});
  facts.networkAdapters.push_back({"wlp2s0", "A4:B1:C1:D2:E3:F4", NetworkKind::Wireless, true});
  facts.networkAdapters.push_back({std::nullopt, std::nullopt, std::nullopt, false});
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
  EXPECT_EQ(Members(facts, Layout::Compact), expected);
}

TEST(MachineJson, UnreadSourcesAndFiles) {
  // Sources that could not be read: no computer or system, empty lists.
  EXPECT_EQ(Members(machine::MachineFacts{}),
            (json{{"disks", json::array()}, {"network_adapters", json::array()}}));
  EXPECT_EQ(Members(std::nullopt), json::object());
}

// Through the command: this machine's facts without --from, none with it. Windows reads them
// from WMI (here the fake one); Linux from its own files, the same as a read of the facts gives.
TEST(MachineJson, TheCommandReadsThisMachineOnlyWithoutAFile) {
  test::FakeWmi wmi;
  wmi.Objects(u"root\\WMI", {test::RawTablesObject(SmallTable(), 3, 2)});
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
  for (const char* member : {"computer", "operating_system", "disks", "network_adapters"})
    if (doc.contains(member)) facts[member] = doc[member];
  EXPECT_EQ(facts, Members(machine::ReadMachineFacts().facts));
#endif
  EXPECT_EQ(doc["format_version"], 1) << "members only added keep the version";

  test::TempDir dir;
  const auto file = dir.path() / "table.bin";
  const auto table = SmallTable();
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(table.data()),
             static_cast<std::streamsize>(table.size()));
  cli::Options options;
  options.from = file;
  options.smbiosVersion = {3, 2};
  const size_t queries = wmi.state().queries.size();
  const json fromFile = json::parse(cli::RunJson(options, warnings));
  for (const char* key : {"computer", "operating_system", "disks", "network_adapters"})
    EXPECT_FALSE(fromFile.contains(key)) << key << ": a file says nothing about this machine";
  EXPECT_EQ(wmi.state().queries.size(), queries) << "nothing of this machine is asked for";
}

}  // namespace
}  // namespace brask::inventory
