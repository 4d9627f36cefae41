// `brask inventory`: its options, this machine (table and adapters over the fake WMI) and a
// table from a file, in both formats.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "XmlTree.h"
#include "cli/CliOptions.h"
#include "cli/Commands.h"
#include "support/FakeWmi.h"
#include "support/Fixtures.h"
#include "support/TableBuilder.h"

namespace brask::test {
namespace {

using nlohmann::json;

// Runs one command line through the real option parser and returns the document as text. A
// UsageError from either call passes through to the caller; the warnings end with the call, so no
// test here sees them.
std::string Inventory(const std::vector<std::string>& args) {
  std::string warnings;
  return cli::RunInventory(cli::ParseOptions(args), warnings);
}

TEST(InventoryCommand, BadUsageIsRefusedWithWhatIsWrong) {
  // A case holds the arguments and a piece of text the error message must contain, so the rest of
  // the wording can change freely.
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  const std::vector<Case> cases = {
      {{"inventory"}, "--format glpi or --format ocs"},
      {{"inventory", "--format", "xml"}, "\"xml\""},
      {{"inventory", "--format", "GLPI"}, "\"GLPI\""},
      {{"inventory", "--format"}, "--format needs a value"},
      {{"inventory", "--format", "ocs", "file.bin"}, "--from"},
      {{"report", "--format", "ocs"}, "--format goes with inventory"},
      {{"inventory", "--format", "ocs", "--name"}, "--name needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    try {
      Inventory(c.args);
      // ADD_FAILURE records the failure and lets the loop go on to the next case, where FAIL would
      // leave the test.
      ADD_FAILURE() << "accepted";
    } catch (const cli::UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
}

TEST(InventoryCommand, ThisMachineWithItsAdaptersAndTheGivenName) {
  TableBuilder t;
  Structure system(1, 0x1B, 0x0100);
  // The bytes at 0x04, 0x05 and 0x07 are string numbers counted from 1, so they pick "Brask",
  // "Serwis 1" and "SN-1" from the strings added below. The UUID at 0x08 is neither all 00h nor
  // all FFh and so can serve as the source of the device id.
  system.Byte(0x04, 1).Byte(0x05, 2).Byte(0x07, 3).Bytes(
      0x08, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  t.Add(system.Strings({"Brask", "Serwis 1", "SN-1"})).End();
  FakeWmi wmi;
  // The command is not handed the fake, so both namespaces must be filled before the first
  // Inventory call. The table comes from root\WMI and the adapters from root\CIMV2.
  wmi.Objects(u"root\\WMI", {RawTablesObject(t.Bytes(), 3, 0)});
  wmi.Objects(u"root\\CIMV2", {{{u"Name", u"Intel(R) UHD Graphics 620"},
                                {u"AdapterDACType", u"Internal"},
                                {u"AdapterRAM", int64_t{1073741824}},
                                {u"PNPDeviceID", u"PCI\\VEN_8086&DEV_5917"}}});

  const json glpi = json::parse(Inventory({"inventory", "--format", "glpi", "--name", "Kasa 3"}));
  EXPECT_EQ(glpi["content"]["bios"]["smanufacturer"], "Brask");
  EXPECT_EQ(glpi["content"]["hardware"]["name"], "Kasa 3");
  // The size is asserted before element 0 is read, because indexing a const json array past its
  // end is undefined.
  ASSERT_EQ(glpi.at("content").at("videos").size(), 1u);
  EXPECT_EQ(glpi["content"]["videos"][0]["name"], "Intel(R) UHD Graphics 620");
  // 1073741824 bytes divided by 1024 twice is 1024 MB.
  EXPECT_EQ(glpi["content"]["videos"][0]["memory"], 1024);

  const XmlNode ocs = ParseXml(Inventory({"inventory", "--format", "ocs", "--name", "Kasa 3"}));
  // The two documents come from separate runs of the command, so this also checks that the id does
  // not depend on the format.
  EXPECT_EQ(ocs.Text("DEVICEID"), glpi["deviceid"]);
  const XmlNode& content = *ocs.All("CONTENT").at(0);
  EXPECT_EQ(content.All("HARDWARE").at(0)->Text("NAME"), "Kasa 3");
  EXPECT_EQ(content.All("VIDEOS").at(0)->Text("NAME"), "Intel(R) UHD Graphics 620");
}

TEST(InventoryCommand, ATableFromAFileHasNoAdapters) {
  BRASK_REQUIRE_FIXTURES();
  FakeWmi wmi;  // a query of this machine would find this adapter
  wmi.Objects(u"root\\CIMV2", {{{u"Name", u"Intel(R) UHD Graphics 620"}}});
  const std::string file = Fixture("Asus-UX307LA.bin").string();
  const json glpi = json::parse(Inventory({"inventory", "--format", "glpi", "--from", file}));
  EXPECT_FALSE(glpi["content"].contains("videos"));
  EXPECT_FALSE(glpi["content"]["hardware"].contains("name"));
  EXPECT_EQ(glpi["content"]["bios"]["smodel"], "UX305LA");
  const XmlNode ocs = ParseXml(Inventory({"inventory", "--format", "ocs", "--from", file}));
  EXPECT_FALSE(ocs.All("CONTENT").at(0)->Has("VIDEOS"));
  EXPECT_EQ(ocs.Text("DEVICEID"), glpi["deviceid"]);
}

}  // namespace
}  // namespace brask::test
