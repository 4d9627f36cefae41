// Both inventory documents of every real table against dmidecode: the BIOS, the system and its
// chassis, the memory sockets, the processors, the slots and the ports must carry what
// dmidecode prints for the same table, less its filler texts; the OCS document is read back by
// an XML parser, the GLPI document by a JSON parser.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "XmlTree.h"
#include "inventory/FillerText.h"
#include "inventory/GlpiInventory.h"
#include "inventory/OcsInventory.h"
#include "platform/CodePage.h"
#include "support/Dmidecode.h"
#include "support/DmidecodeOutput.h"
#include "support/Fixtures.h"

namespace brask::test {
namespace {

using nlohmann::json;

// What a document must hold for a string dmidecode prints: nothing for a blank string, a filler
// ("Not Specified", "To Be Filled By O.E.M.") or a string number past the set ("<BAD INDEX>"),
// else the string without the blanks firmware pads it with.
std::optional<std::string> Expected(const std::optional<std::string>& dmi) {
  if (!dmi || *dmi == "<BAD INDEX>" || inventory::IsFillerText(*dmi)) return std::nullopt;
  const size_t first = dmi->find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  return dmi->substr(first, dmi->find_last_not_of(' ') - first + 1);
}

// A code's text as dmidecode prints it, where DSP0134's name is the same: nothing for what
// says there is none.
std::optional<std::string> ExpectedCode(const std::optional<std::string>& dmi) {
  if (!dmi || *dmi == "Unknown" || *dmi == "None") return std::nullopt;
  return dmi;
}

// A number dmidecode prints with or without its unit ("2400 MT/s", "4"); "Unknown" is none.
std::optional<std::string> ExpectedNumber(const std::optional<std::string>& dmi) {
  // The empty check must come before the first character is read, and the cast is needed because
  // isdigit is undefined for negative char values.
  if (!dmi || *dmi == "Unknown" || dmi->empty() || !isdigit(static_cast<unsigned char>((*dmi)[0])))
    return std::nullopt;
  // stoull stops at the first character that is not a digit, so "2400 MT/s" gives 2400 and the
  // unit falls away.
  return std::to_string(std::stoull(*dmi));
}

// "MM/DD/YYYY" as "YYYY-MM-DD".
std::optional<std::string> IsoOf(const std::optional<std::string>& date) {
  // The fixed positions below hold only for ten characters: "03/14/2024" gives "2024" from 6, "03"
  // from 0 and "14" from 3, joined as "2024-03-14".
  if (!date || date->size() != 10) return std::nullopt;
  return date->substr(6, 4) + "-" + date->substr(0, 2) + "-" + date->substr(3, 2);
}

std::optional<std::string> Member(const json& object, const char* name) {
  if (!object.contains(name)) return std::nullopt;
  const json& value = object.at(name);
  // Numbers are turned into their JSON text, so 16384 becomes "16384" and one comparison serves
  // members of either kind and the OCS text alike.
  return value.is_string() ? value.get<std::string>() : value.dump();
}

std::optional<std::string> Element(const XmlNode& node, const char* name) {
  // Text yields an empty string for a missing element, so Has is asked first to keep a missing
  // element apart from an empty one.
  if (!node.Has(name)) return std::nullopt;
  return node.Text(name);
}

// One table seen three ways: the two documents parsed back and dmidecode's output for the same
// bytes.
struct Fixture {
  std::string name;
  json glpi;
  XmlNode ocs;
  DmiOutput dmi;
};

std::vector<Fixture> ReadFixtures() {
  std::vector<Fixture> fixtures;
  // Holds the dumps written below, so it must outlive each dmidecode run. The dump's name is
  // reused for every table, which works because dmidecode's output is parsed before the next round
  // writes again.
  TempDir temp;
  for (const auto& file : FixtureFiles()) {
    const smbios::TSmbiosReader reader(file);
    const inventory::MachineInventory machine{reader, std::nullopt, std::nullopt, std::nullopt};
    // A .bin file goes to dmidecode as it is; a table in another form is first written out as a
    // dump from the bytes the reader holds.
    const auto dump = file.extension() == ".bin"
                          ? file
                          : WriteDmidecodeDump(reader.RawData(), temp.path(), "fixture.bin");
    fixtures.push_back({file.filename().string(),
                        json::parse(inventory::GlpiInventoryJson(machine)),
                        ParseXml(inventory::OcsInventoryXml(machine)),
                        ParseDmidecode(RunDmidecode({"--from-dump", dump.string()}))});
  }
  return fixtures;
}

class InventoryAgainstDmidecode : public ::testing::Test {
 protected:
  // The code page member is set when the test object is constructed, before SetUp runs, so the
  // documents made here are already read as ASCII.
  void SetUp() override {
    BRASK_REQUIRE_FIXTURES();
    BRASK_REQUIRE_DMIDECODE();
    // The first test fills the list and the later ones reuse it, so dmidecode is not run again for
    // every test.
    if (fixtures_.empty()) fixtures_ = ReadFixtures();
  }
  // dmidecode shows bytes outside ASCII as they are; ASCII reads the same in both.
  const platform::ScopedAnsiCodePage ascii_{20127};
  // Static because GoogleTest builds a new object for each test; an ordinary member would be empty
  // again every time.
  static std::vector<Fixture> fixtures_;
};
std::vector<Fixture> InventoryAgainstDmidecode::fixtures_;

TEST_F(InventoryAgainstDmidecode, BiosAndSystem) {
  for (const Fixture& f : fixtures_) {
    SCOPED_TRACE(f.name);
    const auto bios = f.dmi.OfType(0);
    const auto system = f.dmi.OfType(1);
    const auto chassis = f.dmi.OfType(3);
    ASSERT_EQ(bios.size(), 1u);
    ASSERT_EQ(system.size(), 1u);
    ASSERT_FALSE(chassis.empty());
    // Where the system's serial number is blank or filler, the chassis's stands in.
    auto serial = Expected(system[0]->Get("Serial Number"));
    if (!serial) serial = Expected(chassis[0]->Get("Serial Number"));
    const json& glpi = f.glpi.at("content").at("bios");
    const XmlNode& ocs = *f.ocs.All("CONTENT").at(0)->All("BIOS").at(0);
    struct Pair {
      const char* glpi;
      const char* ocs;
      std::optional<std::string> expected;
    };
    const std::vector<Pair> pairs = {
        {"bmanufacturer", "BMANUFACTURER", Expected(bios[0]->Get("Vendor"))},
        {"bversion", "BVERSION", Expected(bios[0]->Get("Version"))},
        {"smanufacturer", "SMANUFACTURER", Expected(system[0]->Get("Manufacturer"))},
        {"smodel", "SMODEL", Expected(system[0]->Get("Product Name"))},
        {"ssn", "SSN", serial},
        {"assettag", "ASSETTAG", Expected(chassis[0]->Get("Asset Tag"))},
    };
    for (const Pair& p : pairs) {
      EXPECT_EQ(Member(glpi, p.glpi), p.expected) << p.glpi;
      EXPECT_EQ(Element(ocs, p.ocs), p.expected) << p.ocs;
    }
    // GLPI wants the date as YYYY-MM-DD, OCS takes the firmware's MM/DD/YYYY.
    const auto date = Expected(bios[0]->Get("Release Date"));
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(Member(glpi, "bdate"), IsoOf(date));
    EXPECT_EQ(Element(ocs, "BDATE"), date);
    EXPECT_EQ(Member(glpi, "enclosureserial"), Expected(chassis[0]->Get("Serial Number")));
    // The system UUID, as dmidecode prints it, in both documents.
    const json& hardware = f.glpi["content"]["hardware"];
    const XmlNode& ocsHardware = *f.ocs.All("CONTENT")[0]->All("HARDWARE").at(0);
    const auto uuid = Expected(system[0]->Get("UUID"));
    EXPECT_EQ(Member(hardware, "uuid"), uuid);
    EXPECT_EQ(Element(ocsHardware, "UUID"), uuid);
    // The chassis type: these tables' types are named by dmidecode as by DSP0134.
    const auto type = ExpectedCode(chassis[0]->Get("Type"));
    EXPECT_EQ(Member(hardware, "chassis_type"), type);
    EXPECT_EQ(Element(ocs, "TYPE"), type);
  }
}

// Every memory socket, empty ones as rows without a capacity.
TEST_F(InventoryAgainstDmidecode, MemorySockets) {
  for (const Fixture& f : fixtures_) {
    SCOPED_TRACE(f.name);
    const auto sockets = f.dmi.OfType(17);
    ASSERT_FALSE(sockets.empty());
    const json& glpi = f.glpi.at("content").at("memories");
    const auto ocs = f.ocs.All("CONTENT").at(0)->All("MEMORIES");
    ASSERT_EQ(glpi.size(), sockets.size());
    ASSERT_EQ(ocs.size(), sockets.size());
    unsigned long long totalMb = 0;
    for (size_t i = 0; i < sockets.size(); ++i) {
      SCOPED_TRACE("socket " + std::to_string(i) + ", handle " +
                   std::to_string(sockets[i]->handle));
      std::optional<std::string> mb;
      if (const auto bytes = DmiSizeInBytes(sockets[i]->Get("Size").value_or(""))) {
        mb = std::to_string(*bytes >> 20);
        totalMb += *bytes >> 20;
      } else {
        EXPECT_EQ(sockets[i]->Get("Size"), "No Module Installed");
      }
      const auto type = ExpectedCode(sockets[i]->Get("Type"));
      const auto speed = ExpectedNumber(sockets[i]->Get("Speed"));
      const auto locator = Expected(sockets[i]->Get("Locator"));
      const auto serial = Expected(sockets[i]->Get("Serial Number"));
      const auto slot = std::to_string(i + 1);
      EXPECT_EQ(Member(glpi[i], "capacity"), mb);
      EXPECT_EQ(Element(*ocs[i], "CAPACITY"), mb);
      EXPECT_EQ(Member(glpi[i], "type"), type);
      EXPECT_EQ(Element(*ocs[i], "TYPE"), type);
      EXPECT_EQ(Member(glpi[i], "speed"), speed);
      EXPECT_EQ(Element(*ocs[i], "SPEED"), speed);
      EXPECT_EQ(Member(glpi[i], "caption"), locator);
      EXPECT_EQ(Element(*ocs[i], "CAPTION"), locator);
      EXPECT_EQ(Member(glpi[i], "serialnumber"), serial);
      EXPECT_EQ(Element(*ocs[i], "SERIALNUMBER"), serial);
      EXPECT_EQ(Member(glpi[i], "manufacturer"), Expected(sockets[i]->Get("Manufacturer")));
      EXPECT_EQ(Member(glpi[i], "numslots"), slot);
      EXPECT_EQ(Element(*ocs[i], "NUMSLOTS"), slot);
    }
    EXPECT_EQ(f.glpi["content"]["hardware"]["memory"], totalMb);
    EXPECT_EQ(f.ocs.All("CONTENT")[0]->All("HARDWARE")[0]->Text("MEMORY"), std::to_string(totalMb));
  }
}

TEST_F(InventoryAgainstDmidecode, Processors) {
  for (const Fixture& f : fixtures_) {
    SCOPED_TRACE(f.name);
    // The processors the system runs: not "Unpopulated", nor "Populated, Disabled By BIOS"
    // (or by the user).
    std::vector<const DmiRecord*> sockets;
    for (const DmiRecord* r : f.dmi.OfType(4)) {
      const std::string status = r->Get("Status").value_or("");
      if (status.starts_with("Populated") && status.find("Disabled") == std::string::npos)
        sockets.push_back(r);
    }
    ASSERT_FALSE(sockets.empty());
    const json& glpi = f.glpi.at("content").at("cpus");
    const XmlNode& content = *f.ocs.All("CONTENT").at(0);
    const auto ocs = content.All("CPUS");
    ASSERT_EQ(glpi.size(), sockets.size());
    ASSERT_EQ(ocs.size(), sockets.size());
    for (size_t i = 0; i < sockets.size(); ++i) {
      SCOPED_TRACE("processor " + std::to_string(i));
      // The Version, else the family's name.
      const auto family = ExpectedCode(sockets[i]->Get("Family"));
      auto name = Expected(sockets[i]->Get("Version"));
      if (!name && family != "Other") name = family;
      const auto cores = ExpectedNumber(sockets[i]->Get("Core Count"));
      const auto enabled = ExpectedNumber(sockets[i]->Get("Core Enabled"));
      const auto threads = ExpectedNumber(sockets[i]->Get("Thread Count"));
      const auto speed = ExpectedNumber(sockets[i]->Get("Current Speed"));
      EXPECT_EQ(Member(glpi[i], "name"), name);
      EXPECT_EQ(Element(*ocs[i], "TYPE"), name);
      EXPECT_EQ(Member(glpi[i], "familyname"), family);
      EXPECT_EQ(Member(glpi[i], "corecount"), cores);
      EXPECT_EQ(Element(*ocs[i], "CORES"), cores);
      EXPECT_EQ(Member(glpi[i], "core"), enabled);
      EXPECT_EQ(Member(glpi[i], "thread"), threads);
      EXPECT_EQ(Element(*ocs[i], "THREADS"), threads);
      EXPECT_EQ(Member(glpi[i], "speed"), speed);
      EXPECT_EQ(Element(*ocs[i], "SPEED"), speed);
    }
    const XmlNode& hardware = *content.All("HARDWARE").at(0);
    EXPECT_EQ(hardware.Text("PROCESSORN"), std::to_string(sockets.size()));
    EXPECT_EQ(Element(hardware, "PROCESSORT"), Element(*ocs[0], "TYPE"));
  }
}

// The width dmidecode puts before a slot's type ("x16 PCI Express 3 x16", "32-bit PCI").
std::optional<std::string> WidthOf(const std::string& dmiType) {
  const std::string first = dmiType.substr(0, dmiType.find(' '));
  if (first.size() > 1 && first[0] == 'x' && isdigit(static_cast<unsigned char>(first[1])))
    return first;
  if (first.ends_with("-bit")) return first.substr(0, first.size() - 4) + " bit";
  return std::nullopt;
}

TEST_F(InventoryAgainstDmidecode, Slots) {
  for (const Fixture& f : fixtures_) {
    SCOPED_TRACE(f.name);
    const auto slots = f.dmi.OfType(9);
    const auto ocs = f.ocs.All("CONTENT").at(0)->All("SLOTS");
    ASSERT_EQ(ocs.size(), slots.size());
    size_t named = 0;  // GLPI's slots: those with a name
    for (size_t i = 0; i < slots.size(); ++i) {
      SCOPED_TRACE("slot " + std::to_string(i));
      const auto name = Expected(slots[i]->Get("Designation"));
      auto id = slots[i]->Get("ID");
      if (id == "0") id.reset();  // a slot without an id
      const auto usage = ExpectedCode(slots[i]->Get("Current Usage"));
      EXPECT_EQ(Element(*ocs[i], "NAME"), name);
      EXPECT_EQ(Element(*ocs[i], "DESIGNATION"), id);
      EXPECT_EQ(Element(*ocs[i], "STATUS"), usage);
      const auto description = Element(*ocs[i], "DESCRIPTION");
      if (const auto width = WidthOf(slots[i]->Get("Type").value_or(""))) {
        ASSERT_TRUE(description.has_value());
        EXPECT_TRUE(description->starts_with(*width + " ")) << *description;
      }
      if (!name) continue;
      const json& glpi = f.glpi.at("content").at("slots").at(named++);
      EXPECT_EQ(Member(glpi, "name"), name);
      EXPECT_EQ(Member(glpi, "designation"), id);
      EXPECT_EQ(Member(glpi, "description"), description);
      const std::optional<std::string> status = usage == "In Use" ? "used"
                                                : usage == "Available"
                                                    ? "free"
                                                    : std::optional<std::string>();
      EXPECT_EQ(Member(glpi, "status"), status);
    }
    const json& content = f.glpi.at("content");
    EXPECT_EQ(content.contains("slots") ? content.at("slots").size() : 0u, named);
  }
}

TEST_F(InventoryAgainstDmidecode, Ports) {
  for (const Fixture& f : fixtures_) {
    SCOPED_TRACE(f.name);
    const auto ports = f.dmi.OfType(8);
    const auto ocs = f.ocs.All("CONTENT").at(0)->All("PORTS");
    ASSERT_EQ(ocs.size(), ports.size());
    size_t typed = 0;  // GLPI's ports: those with a type
    for (size_t i = 0; i < ports.size(); ++i) {
      SCOPED_TRACE("port " + std::to_string(i));
      auto name = Expected(ports[i]->Get("Internal Reference Designator"));
      if (!name) name = Expected(ports[i]->Get("External Reference Designator"));
      // These tables' port types are named by dmidecode as by DSP0134; their connector types
      // not always ("DB-9 male" is DSP0134's "DB-9 pin male"): those are compared for presence.
      const auto type = ExpectedCode(ports[i]->Get("Port Type"));
      const bool internal = ExpectedCode(ports[i]->Get("Internal Connector Type")).has_value();
      const bool external = ExpectedCode(ports[i]->Get("External Connector Type")).has_value();
      EXPECT_EQ(Element(*ocs[i], "NAME"), name);
      EXPECT_EQ(Element(*ocs[i], "TYPE"), type);
      EXPECT_EQ(ocs[i]->Has("DESCRIPTION"), internal);
      EXPECT_EQ(ocs[i]->Has("CAPTION"), external);
      if (!type) continue;
      const json& glpi = f.glpi.at("content").at("ports").at(typed++);
      EXPECT_EQ(Member(glpi, "name"), name);
      EXPECT_EQ(Member(glpi, "type"), type);
      EXPECT_EQ(Member(glpi, "description"), Element(*ocs[i], "DESCRIPTION"));
      EXPECT_EQ(Member(glpi, "caption"), Element(*ocs[i], "CAPTION"));
    }
  }
}

}  // namespace
}  // namespace brask::test
