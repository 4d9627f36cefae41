// Which sections each document has and what fills them: a table from a file gives only the
// firmware's sections, the live machine also its adapters, disks, network adapters and
// operating system; OCS's CHECKSUM names exactly the sections sent; every OCS element is one
// the OCS agent itself sends.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "SampleMachine.h"
#include "XmlTree.h"
#include "inventory/DeviceId.h"
#include "inventory/GlpiInventory.h"
#include "inventory/InventoryModel.h"
#include "inventory/OcsInventory.h"
#include "support/Fixtures.h"

namespace brask::test {
namespace {

using nlohmann::json;

// The server's bits for the sections of CHECKSUM.
const std::map<std::string, uint32_t> kChecksumBits = {
    {"HARDWARE", 1},   {"BIOS", 2},      {"MEMORIES", 4},        {"SLOTS", 8},
    {"MONITORS", 64},  {"PORTS", 128},   {"STORAGES", 256},      {"NETWORKS", 4096},
    {"VIDEOS", 32768}, {"CPUS", 262144}, {"BATTERIES", 1048576},
};

// The set counts repeated rows, such as two NETWORKS, once: callers compare which sections exist,
// not how many rows they have.
std::set<std::string> SectionsOf(const XmlNode& content) {
  std::set<std::string> names;
  for (const XmlNode& section : content.children) names.insert(section.name);
  return names;
}

// Compares exact sets of names for three machines built from one sample, so a section that appears
// unexpectedly fails as much as a missing one.
TEST(InventorySections, FromFileOnlyTheFirmwaresAndLiveAlsoTheSystems) {
  const SampleMachine sample;
  struct Case {
    const char* what;
    inventory::MachineInventory machine;
    std::set<std::string> glpi;
    std::set<std::string> ocs;
  };
  const std::set<std::string> firmwareGlpi = {"versionclient", "bios",      "hardware", "cpus",
                                              "memories",      "batteries", "slots",    "ports"};
  const std::set<std::string> firmwareOcs = {"HARDWARE", "BIOS",  "CPUS",     "MEMORIES",
                                             "SLOTS",    "PORTS", "BATTERIES"};
  std::set<std::string> liveGlpi = firmwareGlpi, liveOcs = firmwareOcs;
  // GLPI has a section for the operating system; OCS's document puts the system's name and version
  // in HARDWARE, so its set gains one name less.
  liveGlpi.insert({"operatingsystem", "videos", "storages", "networks"});
  liveOcs.insert({"VIDEOS", "STORAGES", "NETWORKS"});
  // A machine without a display, battery or firmware facts to read has the sections it had
  // before those were read; with displays, also the monitors.
  inventory::MachineInventory unchecked = sample.Live();
  // Clearing the live batteries does not take the batteries section away: the table's own battery
  // still fills it.
  unchecked.facts->batteries.clear();
  unchecked.facts->displays.clear();
  unchecked.facts->firmwareSecurity.reset();
  std::set<std::string> checkedGlpi = liveGlpi, checkedOcs = liveOcs;
  // Displays alone account for the difference: batteries and firmware security read live add no
  // section of their own.
  checkedGlpi.insert("monitors");
  checkedOcs.insert("MONITORS");
  const std::vector<Case> cases = {
      {"from a file", sample.FromFile(), firmwareGlpi, firmwareOcs},
      {"live, nothing checked", unchecked, liveGlpi, liveOcs},
      {"live", sample.Live(), checkedGlpi, checkedOcs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const json glpi = json::parse(inventory::GlpiInventoryJson(c.machine));
    EXPECT_EQ(glpi["itemtype"], "Computer");
    // ReadInventory runs anew here, so the id has to come out the same whenever the same machine
    // is read.
    EXPECT_EQ(glpi["deviceid"], inventory::ReadInventory(c.machine).deviceId);
    std::set<std::string> glpiSections;
    for (const auto& [name, value] : glpi["content"].items()) glpiSections.insert(name);
    EXPECT_EQ(glpiSections, c.glpi);

    const XmlNode request = ParseXml(inventory::OcsInventoryXml(c.machine));
    EXPECT_EQ(request.name, "REQUEST");
    EXPECT_EQ(request.Text("QUERY"), "INVENTORY");
    EXPECT_EQ(request.Text("DEVICEID"), inventory::ReadInventory(c.machine).deviceId);
    const XmlNode& content = *request.All("CONTENT").at(0);
    EXPECT_EQ(SectionsOf(content), c.ocs);
    uint32_t expected = 0;
    // at throws for a section without an entry in kChecksumBits, so a new OCS section needs its
    // bit there first. For the table from a file the bits add up to 1 + 2 + 4 + 8 + 128 + 262144 +
    // 1048576 = 1310863.
    for (const std::string& section : SectionsOf(content)) expected |= kChecksumBits.at(section);
    EXPECT_EQ(content.All("HARDWARE").at(0)->Text("CHECKSUM"), std::to_string(expected));
  }
}

TEST(InventorySections, LivePartsInBothFormats) {
  const SampleMachine sample;
  const json c = json::parse(inventory::GlpiInventoryJson(sample.Live()))["content"];
  // The node is copied because the parsed request is a temporary; hardware below refers into that
  // copy.
  const XmlNode content = *ParseXml(inventory::OcsInventoryXml(sample.Live())).All("CONTENT").at(0);
  const XmlNode& hardware = *content.All("HARDWARE").at(0);

  EXPECT_EQ(c["hardware"]["name"], "pc-serwis-01");
  EXPECT_EQ(hardware.Text("NAME"), "pc-serwis-01");
  EXPECT_EQ(c["operatingsystem"]["full_name"], "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(c["operatingsystem"]["kernel_version"], "6.1.0-18-amd64");
  EXPECT_EQ(hardware.Text("OSNAME"), "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(hardware.Text("OSVERSION"), "12");
  EXPECT_EQ(hardware.Text("WORKGROUP"), "example.org");

  // Memory in MB (binary), disk sizes in MB as disk makers count (decimal).
  ASSERT_EQ(c["videos"].size(), 1u);
  // GLPI's document must hold a JSON number here: a string would not compare equal to 1024.
  EXPECT_EQ(c["videos"][0]["memory"], 1024);
  EXPECT_EQ(content.All("VIDEOS").at(0)->Text("MEMORY"), "1024");
  ASSERT_EQ(c["storages"].size(), 1u);
  // A decimal MB is a million bytes; the same disk in units of 1048576 bytes would come to about
  // 488386.
  EXPECT_EQ(c["storages"][0]["disksize"], 512110);
  EXPECT_EQ(content.All("STORAGES").at(0)->Text("DISKSIZE"), "512110");
  EXPECT_EQ(content.All("STORAGES").at(0)->Text("SERIALNUMBER"), "S5H9NS0N123456");

  const auto networks = content.All("NETWORKS");
  // Asserted before the loop, which indexes both lists and expects the adapters in the order given
  // below.
  ASSERT_EQ(networks.size(), 2u);
  ASSERT_EQ(c["networks"].size(), 2u);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"00:1A:2B:3C:4D:5E", "ethernet"}, {"00:1A:2B:3C:4D:5F", "wifi"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(c["networks"][i]["mac"], expected[i].first);
    EXPECT_EQ(c["networks"][i]["type"], expected[i].second);
    EXPECT_EQ(networks[i]->Text("MACADDR"), expected[i].first);
    EXPECT_EQ(networks[i]->Text("TYPE"), expected[i].second);
  }
}

// The firmware sections beyond what dmidecode is compared on: battery (SBDS fields), slot and
// port, in each format's units and words.
TEST(InventorySections, BatterySlotAndPort) {
  const SampleMachine sample;
  // FromFile has no live facts, so the battery here is the table's and not one the system
  // reported.
  const json c = json::parse(inventory::GlpiInventoryJson(sample.FromFile()))["content"];
  const XmlNode content =
      *ParseXml(inventory::OcsInventoryXml(sample.FromFile())).All("CONTENT").at(0);

  const json& battery = c["batteries"].at(0);
  EXPECT_EQ(battery["capacity"], 57000);  // 5700 x 10 mWh
  EXPECT_EQ(battery["voltage"], 11400);
  EXPECT_EQ(battery["date"], "2024-01-15");
  EXPECT_EQ(battery["chemistry"], "LION");
  EXPECT_EQ(battery["serial"], "2BCD");
  const XmlNode& ocsBattery = *content.All("BATTERIES").at(0);
  // OCS's element carries the unit in its text, while GLPI's member is the bare number in the same
  // unit.
  EXPECT_EQ(ocsBattery.Text("DESIGNCAPACITY"), "57000 mWh");
  EXPECT_EQ(ocsBattery.Text("DESIGNVOLTAGE"), "11400 mV");
  EXPECT_EQ(ocsBattery.Text("MANUFACTUREDATE"), "2024-01-15");

  const json& slot = c["slots"].at(0);
  EXPECT_EQ(slot["name"], "PCIe x16 Slot 1");
  // The same slot usage has a different word in each format: used for GLPI, In Use for OCS.
  EXPECT_EQ(slot["status"], "used");
  EXPECT_EQ(content.All("SLOTS").at(0)->Text("STATUS"), "In Use");

  const json& port = c["ports"].at(0);
  EXPECT_EQ(port["type"], "USB");
  EXPECT_EQ(port["caption"], "Access Bus (USB)");
  EXPECT_EQ(content.All("PORTS").at(0)->Text("NAME"), "J1A1");
}

// Element names the OCS agent writes, section by section (from its own example output), and
// the few the server's tables also take that the example machine did not fill.
std::map<std::string, std::set<std::string>> OcsNames() {
  // The example lies outside the fixture directory: two levels up from it, then in inventory.
  const auto path =
      FixtureDir().parent_path().parent_path() / "inventory" / "ocs-agent-example.xml";
  std::ifstream in(path);
  // Without this an unreadable file would hand an empty text to the parser; the exception names
  // the path in the test's failure instead.
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream text;
  text << in.rdbuf();
  std::map<std::string, std::set<std::string>> names;
  // Kept in a variable because All points into it; the loop would otherwise walk a node already
  // destroyed.
  const XmlNode example = ParseXml(text.str());
  for (const XmlNode& section : example.All("CONTENT").at(0)->children)
    for (const XmlNode& element : section.children) names[section.name].insert(element.name);
  // Inserting through operator[] extends a section the example has and creates one it lacks.
  names["VIDEOS"].insert({"NAME", "MEMORY"});
  names["STORAGES"].insert({"MODEL", "DESCRIPTION", "SERIALNUMBER", "FIRMWARE"});
  names["NETWORKS"].insert("VIRTUALDEV");
  names["MONITORS"].insert({"MANUFACTURER", "CAPTION", "DESCRIPTION", "SERIAL"});
  return names;
}

TEST(InventorySections, OcsElementsAreTheAgentsOwn) {
  // Stands first because OcsNames finds its file from the fixture directory.
  BRASK_REQUIRE_FIXTURES();
  const auto known = OcsNames();
  std::vector<std::pair<std::string, std::string>> documents;
  const SampleMachine sample;
  documents.emplace_back("sample, live", inventory::OcsInventoryXml(sample.Live()));
  for (const auto& file : FixtureFiles()) {
    const smbios::TSmbiosReader reader(file);
    // The document is finished text by the end of this statement, so the reader may go with the
    // loop's pass.
    documents.emplace_back(file.filename().string(),
                           inventory::OcsInventoryXml({reader, std::nullopt, std::nullopt, {}}));
  }
  for (const auto& [what, document] : documents) {
    SCOPED_TRACE(what);
    const XmlNode request = ParseXml(document);
    for (const XmlNode& section : request.All("CONTENT").at(0)->children) {
      // Asserted, since known.at below would throw for an unknown section; the test ends there.
      // Unknown elements use EXPECT, so one run can list several of them.
      ASSERT_TRUE(known.contains(section.name)) << section.name;
      for (const XmlNode& element : section.children)
        EXPECT_TRUE(known.at(section.name).contains(element.name))
            << section.name << "/" << element.name;
    }
  }
}

}  // namespace
}  // namespace brask::test
