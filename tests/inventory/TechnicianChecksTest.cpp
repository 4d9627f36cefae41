// What a technician checks, as the inventory documents carry it: the system's reading of each
// battery joined to the table's battery (or a record of its own), the displays as monitors,
// Secure Boot in GLPI's bios; and the facts neither format has a place for leave both documents
// as they were.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "SampleMachine.h"
#include "XmlTree.h"
#include "inventory/GlpiInventory.h"
#include "inventory/OcsInventory.h"
#include "smbios/uSmbiosReader.h"
#include "support/TableBuilder.h"

namespace brask::test {
namespace {

using nlohmann::json;
using Elements = std::map<std::string, std::string>;

struct Documents {
  json glpi;  // the content
  XmlNode ocs;
};

// Both documents of a table with these facts of the machine (and no other), named "test-pc".
Documents Read(const TableBuilder& table, const machine::MachineFacts& facts) {
  // The tables in these tests are labelled SMBIOS 3.2, like the sample machine's.
  const smbios::TSmbiosReader reader(table.Data(3, 2));
  // The adapters are left out, so what the documents say comes from the table, the given facts and
  // the fixed name.
  const inventory::MachineInventory machine{reader, std::nullopt, facts, "test-pc"};
  // All gives pointers into the parsed tree, which is a temporary. The node is copied into the
  // result before that tree is destroyed at the end of the statement; keeping the pointer would
  // leave it dangling. at(0) throws when there is no CONTENT, which fails the test.
  return {json::parse(inventory::GlpiInventoryJson(machine))["content"],
          *ParseXml(inventory::OcsInventoryXml(machine)).All("CONTENT").at(0)};
}

// Every element of each section of that name: its children's names and texts.
std::vector<Elements> Sections(const XmlNode& content, const std::string& name) {
  std::vector<Elements> sections;
  for (const XmlNode* section : content.All(name)) {
    Elements elements;
    // Keyed by name, so the order of the children is lost, and of two children with the same name
    // the later one would win.
    for (const XmlNode& element : section->children) elements[element.name] = element.text;
    sections.push_back(std::move(elements));
  }
  return sections;
}

// A Portable Battery: location, maker, device name, serial number; design capacity in 10 mWh.
Structure TableBattery(uint16_t handle, const std::string& location, const std::string& maker,
                       const std::string& name, const std::string& serial, uint16_t capacity) {
  // Empty texts leave their string fields at 0, which is how a case says that the table does not
  // know the value. The multiplier of 10 at 0x15 turns a capacity of 5700 into 57000 mWh.
  return WithStrings(Structure(22, 0x1A, handle)
                         .Byte(0x09, 0x06)  // Lithium-ion
                         .Word(0x0A, capacity)
                         .Byte(0x15, 10),
                     {{0x04, location}, {0x05, maker}, {0x08, name}, {0x07, serial}});
}

// The system's reading of one battery. A nullopt means the system did not report that value, and
// the cases use it to see what fills the gap.
machine::BatteryWear Live(std::optional<std::string> name, std::optional<std::string> maker,
                          std::optional<std::string> model, std::optional<std::string> serial,
                          std::optional<uint64_t> design, std::optional<uint64_t> full) {
  machine::BatteryWear battery;
  battery.name = std::move(name);
  battery.manufacturer = std::move(maker);
  battery.model = std::move(model);
  battery.serialNumber = std::move(serial);
  battery.designCapacityMilliwattHours = design;
  battery.fullChargeCapacityMilliwattHours = full;
  battery.cycleCount = 100;  // neither format has a place for it
  return battery;
}

// Works through the ways a live battery finds its place: by the table's device name, by its serial
// number, as the single battery on both sides, or as a record of its own. A joined battery keeps
// the table's values, takes the system's where the table has none, and gains the real capacity.
TEST(TechnicianChecks, BatteriesJoinedToTheTablesOrOfTheirOwn) {
  const Structure exb = TableBattery(0x16, "Front", "Example Cells", "EXB-57", "BAT-SN-9", 5700);
  struct Case {
    const char* what;
    std::vector<Structure> table;
    std::vector<machine::BatteryWear> live;
    json glpi;     // the batteries section
    // There is a single value here because one BATTERIES section is expected in each case, however
    // many batteries GLPI lists.
    Elements ocs;  // the one BATTERIES section
  };
  // The row as the table alone gives it. The capacity is 5700 × 10 = 57000 mWh, not the 57720 of
  // the live readings, so a joined row proves that the table's figure was kept.
  const json exbRow = {{"name", "EXB-57"},
                       {"manufacturer", "Example Cells"},
                       {"serial", "BAT-SN-9"},
                       {"chemistry", "Lithium-ion"},
                       {"capacity", 57000}};
  // OCS takes the capacity as text with its unit and has the location, which GLPI's row lacks. The
  // real capacity does not appear in it.
  const Elements exbOcs = {{"NAME", "EXB-57"},           {"MANUFACTURER", "Example Cells"},
                           {"SERIALNUMBER", "BAT-SN-9"}, {"CHEMISTRY", "Lithium-ion"},
                           {"LOCATION", "Front"},        {"DESIGNCAPACITY", "57000 mWh"}};
  // Works on a copy of the row, so exbRow can serve several cases. Adding the member last does no
  // harm, because nlohmann::json compares objects without regard to order.
  auto withReal = [](json row, uint64_t real) {
    row["real_capacity"] = real;
    return row;
  };
  // In the serial case the live model "Other" matches neither table battery, so " bat-sn-9 " has
  // to find BAT-SN-9 with blanks and case ignored. The real capacity then goes to the second row,
  // while OCS still shows the first table battery, EXB-23. A record of its own is named after the
  // model, or after the system's name when there is none, as with BAT1. In the case with blank
  // strings the chemistry still comes from the table, for the system's reading has none.
  const std::vector<Case> cases = {
      {"read under the table's device name: the table's values stay, the real capacity joins",
       {exb},
       {Live("BAT0", "SMP", "EXB-57", "11213", 57720, 50570)},
       json::array({withReal(exbRow, 50570)}),
       exbOcs},
      {"read under its serial number (another case, blanks), the other table battery left alone",
       {TableBattery(0x16, "Rear", "Example Cells", "EXB-23", "A-1", 2300), exb},
       {Live("BAT1", std::nullopt, "Other", " bat-sn-9 ", 57720, 50570)},
       json::array({{{"name", "EXB-23"},
                     {"manufacturer", "Example Cells"},
                     {"serial", "A-1"},
                     {"chemistry", "Lithium-ion"},
                     {"capacity", 23000}},
                    withReal(exbRow, 50570)}),
       {{"NAME", "EXB-23"},
        {"MANUFACTURER", "Example Cells"},
        {"SERIALNUMBER", "A-1"},
        {"CHEMISTRY", "Lithium-ion"},
        {"LOCATION", "Rear"},
        {"DESIGNCAPACITY", "23000 mWh"}}},
      {"one battery on each side, named differently: the same battery",
       {exb},
       {Live("BAT0", "LGC", "5B10W13975", "1234", 57720, 50570)},
       json::array({withReal(exbRow, 50570)}),
       exbOcs},
      {"the table leaves out what the system reads: the system's fills it in",
       {TableBattery(0x16, "Rear", "", "", "", 0)},
       {Live("BAT0", "SMP", "5B10W13975", "1234", 57720, 50570)},
       json::array({{{"name", "5B10W13975"},
                     {"manufacturer", "SMP"},
                     {"serial", "1234"},
                     {"chemistry", "Lithium-ion"},
                     {"capacity", 57720},
                     {"real_capacity", 50570}}}),
       {{"NAME", "5B10W13975"},
        {"MANUFACTURER", "SMP"},
        {"SERIALNUMBER", "1234"},
        {"CHEMISTRY", "Lithium-ion"},
        {"LOCATION", "Rear"},
        {"DESIGNCAPACITY", "57720 mWh"}}},
      {"no battery in the table: the system's own record",
       {},
       {Live("BAT0", "SMP", "5B10W13975", "1234", 57000, 50000)},
       json::array({{{"name", "5B10W13975"},
                     {"manufacturer", "SMP"},
                     {"serial", "1234"},
                     {"capacity", 57000},
                     {"real_capacity", 50000}}}),
       {{"NAME", "5B10W13975"},
        {"MANUFACTURER", "SMP"},
        {"SERIALNUMBER", "1234"},
        {"DESIGNCAPACITY", "57000 mWh"}}},
      {"a second live battery without a model: its own record, named by the system; OCS keeps "
       "the first",
       {exb},
       {Live("BAT0", std::nullopt, "EXB-57", std::nullopt, std::nullopt, 50570),
        Live("BAT1", std::nullopt, std::nullopt, "77", 23000, 22000)},
       json::array(
           {withReal(exbRow, 50570),
            {{"name", "BAT1"}, {"serial", "77"}, {"capacity", 23000}, {"real_capacity", 22000}}}),
       exbOcs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Table and facts are built anew for each case, so no battery is carried over from the one
    // before.
    TableBuilder table;
    for (const Structure& battery : c.table) table.Add(battery);
    table.End();
    machine::MachineFacts facts;
    facts.batteries = c.live;
    const Documents d = Read(table, facts);
    EXPECT_EQ(d.glpi["batteries"], c.glpi);
    // Compared with a list of exactly one section, so a second BATTERIES section fails the test as
    // surely as a wrong value does.
    EXPECT_EQ(Sections(d.ocs, "BATTERIES"), std::vector<Elements>{c.ocs});
  }
}

// Checks how a display's name, maker, date and serial are chosen when some of them are missing,
// and that both formats make the same choice apart from GLPI's extra altserial.
TEST(TechnicianChecks, DisplaysAsMonitors) {
  struct Case {
    const char* what;
    machine::DisplayFacts display;
    json glpi;
    Elements ocs;
  };
  machine::DisplayFacts monitor;
  monitor.makerId = "HWP";
  monitor.makerName = "Hewlett Packard";
  monitor.modelName = "HP LP2065";
  monitor.serialText = "CNG70800C3";
  // Week and year are joined as "8/2007". A year without a week is written alone, as for the
  // panel.
  monitor.weekOfManufacture = 8;
  monitor.yearOfManufacture = 2007;
  machine::DisplayFacts panel;
  panel.makerId = "AUO";
  panel.makerName = "AU Optronics";
  // The blank text in the middle must be dropped: the name is "AUO B156HAN02.1" with one space,
  // not three.
  panel.texts = {"AUO", " ", "B156HAN02.1"};
  panel.yearOfManufacture = 2016;
  machine::DisplayFacts twoSerials;
  twoSerials.makerId = "APP";
  twoSerials.makerName = "Apple Computer Inc";
  twoSerials.modelName = "Thunderbolt";
  twoSerials.serialText = "C02L41YBF2GC";
  // Written in decimal: 0x171E08CF = 387844303. As there is also a serial text, the text takes the
  // serial member and this number moves to altserial, which only GLPI gets.
  twoSerials.serialNumber = 0x171E08CF;
  twoSerials.weekOfManufacture = 30;
  twoSerials.yearOfManufacture = 2013;
  machine::DisplayFacts unlisted;
  // With no maker name, the three-letter id is used as the manufacturer.
  unlisted.makerId = "ZZQ";
  unlisted.modelName = "S27D850";
  // Without a serial text the number itself becomes the serial in both formats: 0x304C3533 =
  // 810300723.
  unlisted.serialNumber = 0x304C3533;
  // A model year does not say when the display was made, so no description is written from it.
  unlisted.modelYear = 2015;
  const std::vector<Case> cases = {
      {"a monitor with its name and serial text",
       monitor,
       {{"name", "HP LP2065"},
        {"caption", "HP LP2065"},
        {"manufacturer", "Hewlett Packard"},
        {"description", "8/2007"},
        {"serial", "CNG70800C3"}},
       {{"MANUFACTURER", "Hewlett Packard"},
        {"CAPTION", "HP LP2065"},
        {"DESCRIPTION", "8/2007"},
        {"SERIAL", "CNG70800C3"}}},
      {"a laptop panel: named by its texts, the year alone",
       panel,
       {{"name", "AUO B156HAN02.1"},
        {"caption", "AUO B156HAN02.1"},
        {"manufacturer", "AU Optronics"},
        {"description", "2016"}},
       {{"MANUFACTURER", "AU Optronics"}, {"CAPTION", "AUO B156HAN02.1"}, {"DESCRIPTION", "2016"}}},
      {"a serial text and another header number: the number is GLPI's altserial",
       twoSerials,
       {{"name", "Thunderbolt"},
        {"caption", "Thunderbolt"},
        {"manufacturer", "Apple Computer Inc"},
        {"description", "30/2013"},
        {"serial", "C02L41YBF2GC"},
        {"altserial", "387844303"}},
       {{"MANUFACTURER", "Apple Computer Inc"},
        {"CAPTION", "Thunderbolt"},
        {"DESCRIPTION", "30/2013"},
        {"SERIAL", "C02L41YBF2GC"}}},
      {"a maker the list lacks, the header number alone, a model year (no date it was made)",
       unlisted,
       {{"name", "S27D850"},
        {"caption", "S27D850"},
        {"manufacturer", "ZZQ"},
        {"serial", "810300723"}},
       {{"MANUFACTURER", "ZZQ"}, {"CAPTION", "S27D850"}, {"SERIAL", "810300723"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A table with nothing but its end, so the monitors can come from the facts alone.
    TableBuilder table;
    table.End();
    machine::MachineFacts facts;
    // The same display is given twice, and both must be listed: two equal monitors on a desk are
    // not merged into one.
    facts.displays = {c.display, c.display};
    const Documents d = Read(table, facts);
    EXPECT_EQ(d.glpi["monitors"], json::array({c.glpi, c.glpi}));
    EXPECT_EQ(Sections(d.ocs, "MONITORS"), (std::vector<Elements>{c.ocs, c.ocs}));
  }
}

TEST(TechnicianChecks, SecureBootInGlpisBiosOnly) {
  // Each state with the word GLPI gets for it. The last row, not read, expects no word, which is
  // different from "unsupported".
  const std::vector<std::pair<std::optional<machine::SecureBootState>, std::optional<std::string>>>
      cases = {{machine::SecureBootState::On, "enabled"},
               {machine::SecureBootState::Off, "disabled"},
               {machine::SecureBootState::NotAvailable, "unsupported"},
               {std::nullopt, std::nullopt}};
  TableBuilder table;
  table.End();
  // The baseline for OCS: the same empty table with no facts at all.
  const Documents without = Read(table, {});
  for (const auto& [state, word] : cases) {
    SCOPED_TRACE(word.value_or("not read"));
    machine::MachineFacts facts;
    // The boot mode and the TPM are filled in for every row, also the one without a state. That
    // row therefore shows that these two alone do not create a bios section.
    facts.firmwareSecurity =
        machine::FirmwareSecurity{machine::BootMode::Uefi, state, machine::TpmVersion::V2_0, "IFX"};
    const Documents d = Read(table, facts);
    if (word) {
      // The table has no BIOS structure, so secure_boot must be the one member of the section. The
      // outer parentheses keep the comma inside the braces from splitting the macro's arguments.
      EXPECT_EQ(d.glpi["bios"], (json{{"secure_boot", *word}}));
    } else {
      EXPECT_FALSE(d.glpi.contains("bios"));
    }
    // The OCS server's tables have no column for it.
    EXPECT_EQ(Sections(d.ocs, "BIOS"), Sections(without.ocs, "BIOS"));
  }
}

// Disk health, the boot mode, the TPM and battery cycles have no member in either format: a
// machine that has them is delivered exactly as one without them.
TEST(TechnicianChecks, FactsWithoutAPlaceLeaveTheDocumentsAsTheyWere) {
  // The full sample is used rather than an empty table, so a stray effect on other sections would
  // show as well.
  const SampleMachine sample;
  inventory::MachineInventory plain = sample.Live();
  // Batteries, displays and the Secure Boot state do have a place in the documents, so they are
  // removed first. Live always sets the facts, which makes the access through the optional valid.
  plain.facts->batteries.clear();
  plain.facts->displays.clear();
  plain.facts->firmwareSecurity.reset();
  // Copied after the removals, so the two inventories differ in nothing but the values set below.
  inventory::MachineInventory checked = plain;
  machine::DiskHealth health;
  health.disk = "nvme0n1";
  health.protocol = machine::DiskHealthProtocol::Nvme;
  health.passed = true;
  health.criticalWarning = 0;
  health.powerOnHours = 1234;
  health.temperatureCelsius = 38;
  health.percentageUsed = 3;
  health.mediaErrors = 0;
  checked.facts->diskHealth = {health};
  checked.facts->diskHealthNeedsAdministrator = true;
  // The Secure Boot state is left unset, because GLPI would write it into its bios section and the
  // documents would rightly differ. The boot mode and the TPM are what is tested here.
  checked.facts->firmwareSecurity = machine::FirmwareSecurity{
      machine::BootMode::Legacy, std::nullopt, machine::TpmVersion::V1_2, "NTC"};
  // The documents are compared as text, so a change in order or white space would count too.
  EXPECT_EQ(inventory::GlpiInventoryJson(checked), inventory::GlpiInventoryJson(plain));
  EXPECT_EQ(inventory::OcsInventoryXml(checked), inventory::OcsInventoryXml(plain));
}

}  // namespace
}  // namespace brask::test
