// Both inventory documents of every real table against dmidecode: the BIOS, the system, the
// memory modules and the processors must carry what dmidecode prints for the same table; the
// OCS document is read back by an XML parser, the GLPI document by a JSON parser.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "DmidecodeOutput.h"
#include "XmlTree.h"
#include "inventory/GlpiInventory.h"
#include "inventory/OcsInventory.h"
#include "platform/CodePage.h"
#include "support/Dmidecode.h"
#include "support/Fixtures.h"

namespace brask::test {
namespace {

using nlohmann::json;

// What a document must hold for a string dmidecode prints: nothing for "Not Specified" or a
// blank string, else the string without the blanks firmware pads it with.
std::optional<std::string> Expected(const std::optional<std::string>& dmi) {
  // An absent value and "Not Specified" both become nullopt, which the tests read as: the member
  // and the element must be missing, not empty.
  if (!dmi || *dmi == "Not Specified") return std::nullopt;
  const size_t first = dmi->find_first_not_of(' ');
  // The search finds nothing in an empty string as well as in one of blanks only, so both count as
  // no value.
  if (first == std::string::npos) return std::nullopt;
  // For "  AB " the first kept character is at 2 and the last at 3, giving a length of 3 - 2 + 1 =
  // 2. Blanks inside the string stay.
  return dmi->substr(first, dmi->find_last_not_of(' ') - first + 1);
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
    // The checks below read element 0 of both lists, so exactly one BIOS and one system record
    // must be there first.
    ASSERT_EQ(bios.size(), 1u);
    ASSERT_EQ(system.size(), 1u);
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
        {"ssn", "SSN", Expected(system[0]->Get("Serial Number"))},
    };
    for (const Pair& p : pairs) {
      // Comparing optionals covers both directions: a value must match, and where dmidecode has
      // none, a member that is present fails.
      EXPECT_EQ(Member(glpi, p.glpi), p.expected) << p.glpi;
      EXPECT_EQ(Element(ocs, p.ocs), p.expected) << p.ocs;
    }
    // GLPI wants the date as YYYY-MM-DD, OCS takes the firmware's MM/DD/YYYY.
    const auto date = Expected(bios[0]->Get("Release Date"));
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(Member(glpi, "bdate"), IsoOf(date));
    EXPECT_EQ(Element(ocs, "BDATE"), date);
    // The system UUID, as dmidecode prints it, in both documents.
    const auto uuid = Expected(system[0]->Get("UUID"));
    EXPECT_EQ(Member(f.glpi["content"]["hardware"], "uuid"), uuid);
    EXPECT_EQ(Element(*f.ocs.All("CONTENT")[0]->All("HARDWARE").at(0), "UUID"), uuid);
  }
}

TEST_F(InventoryAgainstDmidecode, MemoryModules) {
  for (const Fixture& f : fixtures_) {
    SCOPED_TRACE(f.name);
    std::vector<const DmiRecord*> modules;
    // Empty sockets also have a type 17 record, but neither document lists them, so they are
    // dropped before the counts are compared.
    for (const DmiRecord* r : f.dmi.OfType(17))
      if (r->Get("Size") != "No Module Installed") modules.push_back(r);
    ASSERT_FALSE(modules.empty());
    const json& glpi = f.glpi.at("content").at("memories");
    const auto ocs = f.ocs.All("CONTENT").at(0)->All("MEMORIES");
    // Modules are paired by index below, so the counts must agree, and both documents must keep
    // the order of the table.
    ASSERT_EQ(glpi.size(), modules.size());
    ASSERT_EQ(ocs.size(), modules.size());
    unsigned long long totalMb = 0;
    for (size_t i = 0; i < modules.size(); ++i) {
      SCOPED_TRACE("module " + std::to_string(i) + ", handle " +
                   std::to_string(modules[i]->handle));
      const auto bytes = DmiSizeInBytes(*modules[i]->Get("Size"));
      ASSERT_TRUE(bytes.has_value()) << *modules[i]->Get("Size");
      // Shifting right by 20 divides by 1048576: a 16 GB module of 17179869184 bytes gives
      // "16384".
      const std::string mb = std::to_string(*bytes >> 20);
      // The total adds up the whole megabytes of each module, so it equals the sum of the
      // capacities in the document.
      totalMb += *bytes >> 20;
      auto type = Expected(modules[i]->Get("Type"));
      // Expected lets "Unknown" through as ordinary text; for the memory type it means no value,
      // so both documents must leave the type out.
      if (type == "Unknown") type.reset();
      const auto speed = ExpectedNumber(modules[i]->Get("Speed"));
      const auto locator = Expected(modules[i]->Get("Locator"));
      EXPECT_EQ(Member(glpi[i], "capacity"), mb);
      EXPECT_EQ(Element(*ocs[i], "CAPACITY"), mb);
      EXPECT_EQ(Member(glpi[i], "type"), type);
      EXPECT_EQ(Element(*ocs[i], "TYPE"), type);
      EXPECT_EQ(Member(glpi[i], "speed"), speed);
      EXPECT_EQ(Element(*ocs[i], "SPEED"), speed);
      EXPECT_EQ(Member(glpi[i], "caption"), locator);
      EXPECT_EQ(Element(*ocs[i], "CAPTION"), locator);
    }
    EXPECT_EQ(f.glpi["content"]["hardware"]["memory"], totalMb);
    EXPECT_EQ(f.ocs.All("CONTENT")[0]->All("HARDWARE")[0]->Text("MEMORY"), std::to_string(totalMb));
  }
}

TEST_F(InventoryAgainstDmidecode, Processors) {
  for (const Fixture& f : fixtures_) {
    SCOPED_TRACE(f.name);
    std::vector<const DmiRecord*> sockets;
    // The status may go on after the first word, as in "Populated, Enabled", so only the beginning
    // is compared. A record without a status counts as an empty socket.
    for (const DmiRecord* r : f.dmi.OfType(4))
      if (r->Get("Status").value_or("").starts_with("Populated")) sockets.push_back(r);
    ASSERT_FALSE(sockets.empty());
    const json& glpi = f.glpi.at("content").at("cpus");
    const XmlNode& content = *f.ocs.All("CONTENT").at(0);
    const auto ocs = content.All("CPUS");
    ASSERT_EQ(glpi.size(), sockets.size());
    ASSERT_EQ(ocs.size(), sockets.size());
    for (size_t i = 0; i < sockets.size(); ++i) {
      SCOPED_TRACE("processor " + std::to_string(i));
      const auto name = Expected(sockets[i]->Get("Version"));
      const auto cores = ExpectedNumber(sockets[i]->Get("Core Count"));
      // Only GLPI is checked for the enabled cores: its "core" is that number, while "corecount"
      // and the OCS CORES element carry the full count.
      const auto enabled = ExpectedNumber(sockets[i]->Get("Core Enabled"));
      const auto threads = ExpectedNumber(sockets[i]->Get("Thread Count"));
      const auto speed = ExpectedNumber(sockets[i]->Get("Current Speed"));
      EXPECT_EQ(Member(glpi[i], "name"), name);
      EXPECT_EQ(Element(*ocs[i], "TYPE"), name);
      EXPECT_EQ(Member(glpi[i], "corecount"), cores);
      EXPECT_EQ(Element(*ocs[i], "CORES"), cores);
      EXPECT_EQ(Member(glpi[i], "core"), enabled);
      EXPECT_EQ(Member(glpi[i], "thread"), threads);
      EXPECT_EQ(Element(*ocs[i], "THREADS"), threads);
      EXPECT_EQ(Member(glpi[i], "speed"), speed);
      EXPECT_EQ(Element(*ocs[i], "SPEED"), speed);
    }
    const XmlNode& hardware = *content.All("HARDWARE").at(0);
    // PROCESSORN counts the populated sockets, not the cores; PROCESSORT below is the name of the
    // first of them.
    EXPECT_EQ(hardware.Text("PROCESSORN"), std::to_string(sockets.size()));
    EXPECT_EQ(Element(hardware, "PROCESSORT"), Expected(sockets[0]->Get("Version")));
  }
}

}  // namespace
}  // namespace brask::test
