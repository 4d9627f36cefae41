// `brask json` against dmidecode on every real table: handles and types, sizes, speeds, memory
// types, processor families, core and thread counts and slot types must be what dmidecode
// prints for the same structure.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <regex>

#include "cli/Commands.h"
#include "platform/CodePage.h"
#include "support/Dmidecode.h"
#include "support/DmidecodeOutput.h"
#include "support/Fixtures.h"

namespace brask::test {
namespace {

using nlohmann::json;

// Each fixture goes through two programs: cli::RunJson gives the JSON document, and dmidecode
// prints its own reading of the same table. Structures are first matched by position on handle,
// type and length. Then each JSON structure is paired with the dmidecode record of its handle, and
// a Compare object checks the fields chosen for that type. The Dmi helpers turn dmidecode's words
// into the numbers the document holds, while family and slot codes go through the maps. The checks
// are counted, so a fixture where hardly anything could be compared fails instead of passing
// silently.
json DocumentOf(const std::filesystem::path& file) {
  cli::Options options;
  options.from = file;
  std::string warnings;
  return json::parse(cli::RunJson(options, warnings));
}

// dmidecode's names of the processor family codes and slot type codes that the fixtures use;
// our texts are DSP0134's wording, dmidecode shortens them.
const std::map<uint64_t, std::string> kDmidecodeFamilies = {
    {0x02, "Unknown"}, {0x1D, "Athlon"}, {0x6B, "Zen"}, {0xB3, "Xeon"}, {0xC6, "Core i7"},
};
const std::map<uint64_t, std::string> kDmidecodeSlotTypes = {
    {0x01, "Other"},
    {0x03, "ISA"},
    {0x06, "PCI"},
    {0xA5, "PCI Express"},
    {0xB5, "PCI Express 3 x8"},
    {0xB6, "PCI Express 3 x16"},
};
// dmidecode puts the data bus width before the slot type: "x16 PCI Express", "32-bit PCI".
const std::map<uint64_t, std::string> kDmidecodeBusWidths = {
    {0x01, ""}, {0x04, "16-bit "}, {0x05, "32-bit "}, {0x08, "x1 "}, {0x0B, "x8 "}, {0x0D, "x16 "},
};

// A size dmidecode prints, in bytes: "No Module Installed" and "Not Installed" are 0,
// "Unknown" none; a trailing note such as " (Single-bank Connection)" is dropped.
std::optional<uint64_t> DmiBytes(std::string value) {
  if (value == "No Module Installed" || value == "Not Installed") return 0;
  // Without a note, find returns npos and substr keeps the whole string.
  value = value.substr(0, value.find(" ("));
  const auto bytes = DmiSizeInBytes(value);
  if (!bytes) return std::nullopt;
  return *bytes;
}

// A number with a unit ("2400 MT/s", "4"); "Unknown" is 0, as SMBIOS stores it.
uint64_t DmiNumber(const std::string& value) {
  if (value == "Unknown") return 0;
  // stoull stops at the first character that is no digit, so "2400 MT/s" gives 2400. A text
  // without a leading number throws and ends the test.
  return std::stoull(value);
}

// Keeps references into the JSON document and the parsed dmidecode output, so both must outlive
// it. The test holds both for the whole pass over a fixture.
class Compare {
 public:
  Compare(const json& structure, const DmiRecord& record)
      : fields_(structure.at("fields")), record_(record) {
    where_ =
        "handle " + std::to_string(record.handle) + " (type " + std::to_string(record.type) + ")";
  }

  // Compared when dmidecode prints the key; then the document must have the field.
  void Size(const char* field, const char* key) {
    const auto theirs = record_.Get(key);
    if (!theirs) return;
    // A fatal assertion in here leaves only this method: the test goes on with the next field, and
    // this one is not counted.
    ASSERT_TRUE(fields_.contains(field)) << where_ << ": no " << field << ", dmidecode " << *theirs;
    const json& ours = fields_.at(field);
    // Two kinds of "no size" stay apart: "No Module Installed" must be the number 0 in the
    // document, "Unknown" must be null.
    const auto bytes = DmiBytes(*theirs);
    if (bytes)
      EXPECT_EQ(ours, *bytes) << where_ << ": " << field << ", dmidecode " << *theirs;
    else
      EXPECT_TRUE(ours.is_null()) << where_ << ": " << field << " " << ours << ", dmidecode "
                                  << *theirs;
    ++compared;
  }

  // Unlike Size, an unknown value is expected as the number 0 here, not as null.
  void Number(const char* field, const char* key) {
    const auto theirs = record_.Get(key);
    if (!theirs) return;
    ASSERT_TRUE(fields_.contains(field)) << where_ << ": no " << field << ", dmidecode " << *theirs;
    EXPECT_EQ(fields_.at(field), DmiNumber(*theirs))
        << where_ << ": " << field << ", dmidecode " << *theirs;
    ++compared;
  }

  void Handle(const char* field, const char* key) {
    const auto theirs = record_.Get(key);
    // Text in place of a number means there is no handle to compare, so it is passed over without
    // being counted.
    if (!theirs || !theirs->starts_with("0x")) return;
    // Base 16 accepts the 0x prefix: "0x0700" gives 1792, the plain number the document holds.
    EXPECT_EQ(fields_.at(field), std::stoul(*theirs, nullptr, 16)) << where_ << ": " << field;
    ++compared;
  }

  void Text(const char* field, const char* key) {
    const auto theirs = record_.Get(key);
    if (!theirs) return;
    // Coded fields are objects with a value and a text; only the text is compared here.
    EXPECT_EQ(fields_.at(field).at("text"), *theirs) << where_ << ": " << field;
    ++compared;
  }

  const json& fields() const { return fields_; }
  const std::string& where() const { return where_; }
  int compared = 0;

 private:
  const json& fields_;
  const DmiRecord& record_;
  std::string where_;
};

TEST(JsonAgainstDmidecode, EveryFixture) {
  BRASK_REQUIRE_FIXTURES();
  BRASK_REQUIRE_DMIDECODE();
  const platform::ScopedAnsiCodePage ascii(20127);
  TempDir temp;
  for (const auto& file : FixtureFiles()) {
    SCOPED_TRACE(file.filename().string());
    const json doc = DocumentOf(file);
    const smbios::TSmbiosReader reader(file);
    // dmidecode needs a dump file. A .bin fixture is one already; the raw table of any other kind
    // is written out as one first. The name is the same for each fixture, so a dump is good only
    // within its own pass.
    const auto dump = file.extension() == ".bin"
                          ? file
                          : WriteDmidecodeDump(reader.RawData(), temp.path(), "fixture.bin");
    const DmiOutput dmi = ParseDmidecode(RunDmidecode({"--from-dump", dump.string()}));

    // Every structure, in table order, with its handle and type.
    const auto structures = DmidecodeStructures(dump);
    // The loop below indexes both lists with one counter, so unequal counts must stop the test
    // here.
    ASSERT_EQ(doc.at("structures").size(), structures.size());
    for (size_t i = 0; i < structures.size(); ++i) {
      EXPECT_EQ(doc["structures"][i]["handle"], structures[i].handle) << "structure " << i;
      EXPECT_EQ(doc["structures"][i]["type"], structures[i].type) << "structure " << i;
      EXPECT_EQ(doc["structures"][i]["length"], structures[i].length) << "structure " << i;
    }

    int compared = 0;
    for (const json& s : doc["structures"]) {
      const DmiRecord* record = dmi.WithHandle(s["handle"].get<int>());
      // The null check has to come first, as the other conditions read the record. A type that
      // differs means that the handle led to another structure, whose values say nothing about
      // this one.
      if (record == nullptr || record->type != s["type"] || !s.contains("fields")) continue;
      Compare c(s, *record);
      switch (record->type) {
        case 0:
          c.Size("bios_rom_size", "ROM Size");
          break;
        case 4: {
          c.Number("max_speed", "Max Speed");
          c.Number("current_speed", "Current Speed");
          c.Number("external_clock", "External Clock");
          c.Number("core_count", "Core Count");
          c.Number("core_enabled", "Core Enabled");
          c.Number("thread_count", "Thread Count");
          c.Handle("l1_cache_handle", "L1 Cache Handle");
          c.Handle("l2_cache_handle", "L2 Cache Handle");
          c.Handle("l3_cache_handle", "L3 Cache Handle");
          // The family code that decides: Processor Family, or from 00FFh on Processor Family 2.
          const json& f = c.fields();
          uint64_t code = f.at("processor_family").at("value");
          // Only the second field is tested: 0x0101 there replaces the code, 0xC6 there leaves the
          // first field's code in force.
          if (f.contains("processor_family_2") && f["processor_family_2"]["value"] >= 0xFF)
            code = f["processor_family_2"]["value"];
          const auto name = kDmidecodeFamilies.find(code);
          if (name == kDmidecodeFamilies.end())
            ADD_FAILURE() << c.where() << ": family " << code
                          << ": add dmidecode's name for it to kDmidecodeFamilies";
          else
            EXPECT_EQ(record->Get("Family"), name->second) << c.where() << ": family " << code;
          break;
        }
        case 6:
          c.Size("installed_size", "Installed Size");
          c.Size("enabled_size", "Enabled Size");
          break;
        case 7:
          c.Size("installed_size", "Installed Size");
          c.Size("maximum_cache_size", "Maximum Size");
          break;
        case 9: {
          const json& f = c.fields();
          const auto type = kDmidecodeSlotTypes.find(f.at("slot_type").at("value"));
          const auto width = kDmidecodeBusWidths.find(f.at("slot_data_bus_width").at("value"));
          // Both lookups must succeed before either iterator is read. A code new to the maps fails
          // the test and names itself, so that a new fixture cannot slip through unchecked.
          if (type == kDmidecodeSlotTypes.end() || width == kDmidecodeBusWidths.end())
            ADD_FAILURE() << c.where() << ": slot type " << f["slot_type"] << " width "
                          << f["slot_data_bus_width"] << ": add dmidecode's names for them";
          else
            EXPECT_EQ(record->Get("Type"), width->second + type->second) << c.where();
          break;
        }
        case 16:
          c.Size("maximum_capacity", "Maximum Capacity");
          c.Number("number_of_memory_devices", "Number Of Devices");
          break;
        case 17:
          c.Size("size", "Size");
          c.Number("speed", "Speed");
          c.Number("configured_memory_speed", "Configured Memory Speed");
          c.Text("memory_type", "Type");
          c.Handle("physical_memory_array_handle", "Array Handle");
          break;
      }
      compared += c.compared;
    }
    // Counted per fixture, since a renamed dmidecode key makes the Compare methods return early
    // without any failure.
    EXPECT_GT(compared, 5) << "too few values compared: dmidecode or the document changed form";
  }
}

}  // namespace
}  // namespace brask::test
