// DSP0134's names of codes, as the inventory documents carry them, against the shared table of
// DSP0134's code names (../shared/dsp0134-codes.md): every code it lists has its name, every
// code it does not list has none; the few deliberate differences are named below.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>

#include "smbios/CodeNames.h"
#include "support/Fixtures.h"
#include "support/TableBuilder.h"

namespace brask::test {
namespace {

using Names = std::map<uint32_t, std::string>;

// Every "| 1Ah | name | since |" row of each "## " section, the name without the
// "(dmidecode: ...)" remark, the en dash as code page 1250 writes it.
std::map<std::string, Names> SharedCodeTables(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::map<std::string, Names> sections;
  Names* current = nullptr;
  const std::regex row(R"(^\| ([0-9A-F]+)h \| (.*?) \| .*\|$)");
  const std::regex remark(R"( \(dmidecode: .*\)$)");
  std::string line;
  std::smatch m;
  while (std::getline(in, line)) {
    if (line.starts_with("## ")) {
      current = &sections[line.substr(3)];
    } else if (current && std::regex_match(line, m, row)) {
      const std::string text = std::regex_replace(m[2].str(), remark, "");
      std::string name;
      for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "\xE2\x80\x93") == 0) {
          name += '\x96';
          i += 2;
        } else {
          name += text[i];
        }
      }
      (*current)[static_cast<uint32_t>(std::stoul(m[1].str(), nullptr, 16))] = name;
    }
  }
  return sections;
}

// A processor structure whose family is `code`: in Processor Family, or from 100h on in
// Processor Family 2 with FEh in Processor Family.
std::optional<std::string> FamilyName(uint32_t code) {
  Structure processor(4, 0x2A, 0x0004);
  processor.Byte(0x06, code < 0x100 ? static_cast<uint8_t>(code) : 0xFE);
  processor.Word(0x28, static_cast<uint16_t>(code < 0x100 ? 0 : code));
  TableBuilder table;
  table.Add(processor).End();
  const std::vector<uint8_t>& bytes = table.Bytes();
  return smbios::ProcessorFamilyName(smbios::TRawStructure(bytes, 0));
}

struct Table {
  const char* section;  // the start of the section's title
  std::function<std::optional<std::string>(uint32_t)> name;
  uint32_t lastCode;  // every code up to this one is checked
  Names differences;  // where the name here is not the shared table's, and why
};

TEST(CodeNames, EveryCodeAsTheSharedTableNamesIt) {
  const auto file = FixtureDir().parent_path().parent_path() / "dsp0134-codes.md";
  if (!std::filesystem::is_regular_file(file)) GTEST_SKIP() << "no " << file;
  const auto sections = SharedCodeTables(file);
  const std::vector<Table> tables = {
      {"Chassis type",
       [](uint32_t c) { return smbios::ChassisTypeName(static_cast<uint8_t>(c)); },
       0x7F,
       // The shared table has another tool's misspelling.
       {{0x1D, "Blade Enclosure"}}},
      {"Memory device form factor", &smbios::MemoryFormFactorName, 0xFF, {}},
      {"Memory device type (", &smbios::MemoryTypeName, 0xFF, {}},
      {"System slot type",
       &smbios::SlotTypeName,
       0xFF,
       // The shared table gives another tool's short form; DSP0134 names it as it does C5h. The
       // PCI Express Mini slots name their card standard as the report's table does.
       {{0x21, "PCI Express Mini 52-pin (CEM 2.0) with bottom-side keep-outs"},
        {0x22, "PCI Express Mini 52-pin (CEM 2.0) without bottom-side keep-outs"},
        {0x23, "PCI Express Mini 76-pin (CEM 2.0)"},
        {0xC6, "Enterprise and Datacenter 3\" E3 Form Factor Slot (EDSFF E3.S, E3.L)"}}},
      {"Slot data bus width",
       &smbios::SlotDataBusWidthName,
       0xFF,
       // Lane counts in their x form.
       {{0x08, "x1"},
        {0x09, "x2"},
        {0x0A, "x4"},
        {0x0B, "x8"},
        {0x0C, "x12"},
        {0x0D, "x16"},
        {0x0E, "x32"}}},
      {"Slot current usage", &smbios::SlotUsageName, 0xFF, {}},
      {"Port connector type", &smbios::ConnectorTypeName, 0xFF, {}},
      {"Port type", &smbios::PortTypeName, 0xFF, {}},
      {"Portable battery device chemistry", &smbios::BatteryChemistryName, 0xFF, {}},
      {"Processor family", &FamilyName, 0x3FF, {}},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.section);
    const Names* shared = nullptr;
    for (const auto& [title, names] : sections)
      if (title.starts_with(t.section)) shared = &names;
    ASSERT_NE(shared, nullptr) << "no such section in " << file;
    for (uint32_t code = 0; code <= t.lastCode; ++code) {
      SCOPED_TRACE(code);
      std::optional<std::string> expected;
      if (t.differences.contains(code))
        expected = t.differences.at(code);
      else if (shared->contains(code))
        expected = shared->at(code);
      EXPECT_EQ(t.name(code), expected);
    }
  }
}

TEST(CodeNames, TheChassisLockAndFamilyTwoBelowItsOwnRange) {
  EXPECT_EQ(smbios::ChassisTypeName(0x89), "Laptop");  // bit 7: a chassis lock
  // Processor Family FEh hands over to Processor Family 2, whose values below 100h are those of
  // Processor Family; a structure too short for Family 2 keeps FEh, which names no family.
  Structure processor(4, 0x2A, 0x0004);
  processor.Byte(0x06, 0xFE).Word(0x28, 0x00C6);
  TableBuilder table;
  table.Add(processor).End();
  EXPECT_EQ(smbios::ProcessorFamilyName(smbios::TRawStructure(table.Bytes(), 0)), "Core i7");
  TableBuilder shorter;
  shorter.Add(Structure(4, 0x28, 0x0004).Byte(0x06, 0xFE)).End();
  EXPECT_EQ(smbios::ProcessorFamilyName(smbios::TRawStructure(shorter.Bytes(), 0)), std::nullopt);
}

}  // namespace
}  // namespace brask::test
