// Fields with a rule (a marker value, a wider field it hands over to, a reserved bit, a unit
// bit), each read from one crafted table by the label, the report and the JSON document, at the
// marker and beside it. The three must give the same value, and so must dmidecode wherever it
// prints the field and reads it as the firmware table's own definition does.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ReportLines.h"
#include "inventory/InventoryDocument.h"
#include "label/LabelLines.h"
#include "support/Dmidecode.h"
#include "support/DmidecodeOutput.h"
#include "support/Fixtures.h"
#include "support/TableBuilder.h"

namespace brask::test {
namespace {

using nlohmann::json;

constexpr uint64_t kKB = 1024;
constexpr uint64_t kMB = 1024 * kKB;
constexpr uint64_t kGB = 1024 * kMB;

// The three outputs of one table, and dmidecode's reading of it when dmidecode is installed.
struct Outputs {
  std::vector<std::u16string> label;
  std::vector<std::string> report;
  json document;
  std::optional<DmiOutput> dmidecode;

  // The line of `section` that starts with `label`, without the label; none when no line does.
  std::optional<std::string> ReportValue(std::string_view section, std::string_view label) const {
    for (const std::string& line : SectionOf(report, section))
      if (line.starts_with(label)) return line.substr(label.size());
    return std::nullopt;
  }

  const json& Fields(int handle) const {
    for (const json& s : document.at("structures"))
      if (s.at("handle") == handle) return s.at("fields");
    throw std::runtime_error("no structure with handle " + std::to_string(handle));
  }

  // What dmidecode printed for `key` of the structure; none when it printed nothing or did not
  // run.
  std::optional<std::string> Dmidecode(int handle, const std::string& key) const {
    if (!dmidecode) return std::nullopt;
    const DmiRecord* record = dmidecode->WithHandle(handle);
    return record ? record->Get(key) : std::nullopt;
  }
};

Outputs Read(TableBuilder& t, uint8_t major = 3, uint8_t minor = 0) {
  t.End();
  const smbios::TRawSMBIOSData data = t.Data(major, minor);
  const smbios::TSmbiosReader reader(data);
  Outputs out;
  out.label = label::LabelLines(reader, {});
  out.report = ReportOf(reader);
  out.document = json::parse(inventory::InventoryJson(reader, {}, {}, inventory::Layout::Compact));
  if (HaveDmidecode()) {
    const TempDir temp;
    out.dmidecode = ParseDmidecode(RunDmidecode(
        {"--from-dump", WriteDmidecodeDump(data, temp.path()).string(), "-t", "0,4,7,16,17,22"}));
  }
  return out;
}

// dmidecode prints a size in the largest unit the size reaches, rounded down to it ("2047 MB"
// for 2097088 kB): ours must come to the same count of that unit. "Unknown" is none, "No Module
// Installed" 0.
testing::AssertionResult SameSize(const std::optional<std::string>& theirs,
                                  const std::optional<uint64_t>& ours) {
  if (!theirs) return testing::AssertionFailure() << "dmidecode printed no size";
  const auto fail = [&] {
    return testing::AssertionFailure()
           << "dmidecode \"" << *theirs << "\", ours "
           << (ours ? std::to_string(*ours) + " bytes" : std::string("unknown"));
  };
  if (*theirs == "Unknown") return ours ? fail() : testing::AssertionSuccess();
  if (*theirs == "No Module Installed") return ours == 0 ? testing::AssertionSuccess() : fail();
  const size_t blank = theirs->find(' ');
  // The unit alone, as "1 GB": built by appending, which g++ -O3 does not take for an
  // overlapping copy (-Wrestrict) as it does "1" + substr(...).
  std::string one = "1";
  one.append(*theirs, blank == std::string::npos ? 0 : blank);
  const auto unit = DmiSizeInBytes(one);
  const auto size = DmiSizeInBytes(*theirs);
  if (!ours || !unit || !size || *ours / *unit != *size / *unit) return fail();
  return testing::AssertionSuccess();
}

// A number with a unit ("2400 MT/s", "44000 mWh"); none for "Unknown".
std::optional<uint64_t> DmiNumber(const std::string& text) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  return std::stoull(text);
}

json JsonOf(const std::optional<uint64_t>& value) {
  return value ? json(*value) : json(nullptr);
}

std::u16string Wide(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

// Core Count, Core Enabled and Thread Count: a byte of FFh hands over to the WORD count where
// the structure has it.
TEST(FieldAgreement, ProcessorCountsTakeTheWordCountsBehindFFh) {
  struct Case {
    const char* what;
    uint8_t length;
    uint8_t bytes[3];    // Core Count, Core Enabled, Thread Count
    uint16_t words[3];   // Core Count 2, Core Enabled 2, Thread Count 2
    uint32_t counts[3];  // what every output must show
  };
  const Case cases[] = {
      {"FEh is the count", 0x30, {0xFE, 0xFD, 0xFC}, {300, 301, 302}, {254, 253, 252}},
      {"128 cores, FFh threads with 256 behind",
       0x30,
       {128, 120, 0xFF},
       {128, 120, 256},
       {128, 120, 256}},
      {"FFh with 255 behind", 0x30, {0xFF, 0xFF, 0xFF}, {255, 255, 255}, {255, 255, 255}},
      {"FFh with WORD counts beyond a byte",
       0x30,
       {0xFF, 0xFF, 0xFF},
       {0x1FF, 0x1FE, 0x3FC},
       {0x1FF, 0x1FE, 0x3FC}},
      {"FFh in a structure without the WORD counts", 0x2A, {0xFF, 0xFF, 0xFF}, {}, {255, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Structure cpu(4, c.length, 0x0400);
    cpu.Byte(0x10, 1).Strings({"N"});
    for (int i = 0; i < 3; ++i) {
      cpu.Byte(0x23 + i, c.bytes[i]);
      if (c.length >= 0x30) cpu.Word(0x2A + 2 * i, c.words[i]);
    }
    TableBuilder t;
    t.Add(cpu);
    const Outputs out = Read(t);

    EXPECT_EQ(out.label[0], u"Procesor: N ( Rdzenie: " + Wide(std::to_string(c.counts[0])) +
                                u" Wątki: " + Wide(std::to_string(c.counts[2])) + u" )");
    const char* reportLabels[] = {"Core Count         ", "Cores Enabled      ",
                                  "Threads Count      "};
    const char* jsonNames[] = {"core_count", "core_enabled", "thread_count"};
    const char* dmiKeys[] = {"Core Count", "Core Enabled", "Thread Count"};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(jsonNames[i]);
      EXPECT_EQ(out.ReportValue("Processor Information", reportLabels[i]),
                std::to_string(c.counts[i]));
      EXPECT_EQ(out.Fields(0x0400).at(jsonNames[i]), c.counts[i]);
      if (out.dmidecode) {
        EXPECT_EQ(out.Dmidecode(0x0400, dmiKeys[i]), std::to_string(c.counts[i]));
      }
    }
  }
}

// A memory device in one of two sockets, with its size at the markers.
TEST(FieldAgreement, MemoryDeviceSizeUnknownExtendedAndInKilobytes) {
  struct Case {
    const char* what;
    uint8_t length;
    uint16_t size;
    uint32_t extended;
    std::optional<uint64_t> bytes;  // none: unknown
    const char16_t* gigabytes;      // the label's total
  };
  const Case cases[] = {
      {"empty socket", 0x28, 0x0000, 0, 0, u"0"},
      {"7FFEh megabytes", 0x28, 0x7FFE, 0, 32766 * kMB, u"32"},
      {"7FFFh hands over to Extended Size", 0x28, 0x7FFF, 0x00004000, 16 * kGB, u"16"},
      {"Extended Size without its reserved bit 31", 0x28, 0x7FFF, 0x80004000, 16 * kGB, u"16"},
      {"7FFFh megabytes before Extended Size", 0x1C, 0x7FFF, 0, 32767 * kMB, u"32"},
      {"8400h: kilobytes", 0x28, 0x8400, 0, 1 * kMB, u"0"},
      {"FFFEh: the most kilobytes", 0x28, 0xFFFE, 0, 0x7FFE * kKB, u"0"},
      {"FFFFh is unknown", 0x28, 0xFFFF, 0x00004000, std::nullopt, u"0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Structure device(17, c.length, 0x1100);
    device.Word(0x04, 0x1000).Word(0x0C, c.size).Word(0x15, 2400);
    if (c.length >= 0x20) device.Dword(0x1C, c.extended);
    TableBuilder t;
    t.Add(Structure(16, 0x17, 0x1000).Word(0x0D, 2)).Add(device);
    const Outputs out = Read(t);

    // A module of unknown size is there all the same: it takes a socket, adds no megabytes.
    const bool installed = c.bytes != 0;
    EXPECT_EQ(out.label[1], std::u16string(u"Pamięć: ") + c.gigabytes + u" GB - 2400 MHz ( Wolne " +
                                u"sloty: " + (installed ? u"1" : u"2") + u" z 2 )");
    EXPECT_EQ(out.ReportValue("Memory Device Information", "Size           "),
              c.bytes ? std::to_string(*c.bytes / kMB) + " Mbytes" : "Unknown");
    EXPECT_EQ(out.Fields(0x1100).at("size"), JsonOf(c.bytes));
    if (out.dmidecode) {
      EXPECT_TRUE(SameSize(out.Dmidecode(0x1100, "Size"), c.bytes));
    }
  }
}

// Speed and Configured Memory Speed: FFFFh hands over to the DWORD speeds (bit 31 reserved).
TEST(FieldAgreement, MemoryDeviceSpeedsHandOverAtFFFFh) {
  struct Case {
    const char* what;
    uint8_t length;
    uint16_t word;
    uint32_t extended;
    uint32_t speed;  // 0: unknown
    bool dmidecodeReadsIt;
  };
  const Case cases[] = {
      {"0 is unknown", 0x5C, 0x0000, 4800, 0, true},
      {"FFFEh is the speed", 0x5C, 0xFFFE, 4800, 65534, true},
      {"FFFFh hands over", 0x5C, 0xFFFF, 70000, 70000, true},
      {"FFFFh with an unknown extended speed", 0x5C, 0xFFFF, 0, 0, true},
      {"FFFFh before the extended speeds", 0x28, 0xFFFF, 0, 0, true},
      // dmidecode keeps the reserved bit 31 in the number it prints.
      {"extended speed without its reserved bit 31", 0x5C, 0xFFFF, 0x80001000, 0x1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Structure device(17, c.length, 0x1100);
    device.Word(0x04, 0x1000).Word(0x0C, 8192).Word(0x15, c.word).Word(0x20, c.word);
    if (c.length >= 0x5C) device.Dword(0x54, c.extended).Dword(0x58, c.extended);
    TableBuilder t;
    t.Add(Structure(16, 0x17, 0x1000).Word(0x0D, 2)).Add(device);
    const Outputs out = Read(t);

    const std::string speed = std::to_string(c.speed);
    EXPECT_EQ(out.label[1], u"Pamięć: 8 GB - " + Wide(speed) + u" MHz ( Wolne sloty: 1 z 2 )");
    EXPECT_EQ(out.ReportValue("Memory Device Information", "Speed          "), speed + " MHz");
    EXPECT_EQ(out.Fields(0x1100).at("speed"), c.speed);
    EXPECT_EQ(out.Fields(0x1100).at("configured_memory_speed"), c.speed);
    if (out.dmidecode && c.dmidecodeReadsIt) {
      EXPECT_EQ(DmiNumber(out.Dmidecode(0x1100, "Speed").value_or("-")).value_or(0), c.speed);
      EXPECT_EQ(
          DmiNumber(out.Dmidecode(0x1100, "Configured Memory Speed").value_or("-")).value_or(0),
          c.speed);
    }
  }
}

// Maximum and Installed Cache Size: bit 15 chooses 64 KB units; FFFFh hands over to the DWORD
// sizes where the structure has them.
TEST(FieldAgreement, CacheSizesHandOverToSize2AtFFFFh) {
  struct Case {
    const char* what;
    uint8_t length;
    uint16_t word;
    uint32_t dword;
    uint64_t kilobytes;
  };
  const Case cases[] = {
      {"7FFFh kilobytes", 0x1B, 0x7FFF, 0x00007FFF, 0x7FFF},
      {"FFFEh: 7FFEh units of 64 KB", 0x1B, 0xFFFE, 0x80007FFE, 0x7FFE * 64},
      {"FFFFh, size 2 in 64 KB units", 0x1B, 0xFFFF, 0x80000400, 0x400 * 64},
      {"FFFFh, size 2 in kilobytes", 0x1B, 0xFFFF, 0x00100000, 0x100000},
      {"FFFFh, the largest size 2", 0x1B, 0xFFFF, 0xFFFFFFFF, uint64_t{0x7FFFFFFF} * 64},
      {"FFFFh before size 2", 0x13, 0xFFFF, 0, 0x7FFF * 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Structure cache(7, c.length, 0x0700);
    cache.Word(0x07, c.word).Word(0x09, c.word);
    if (c.length >= 0x1B) cache.Dword(0x13, c.dword).Dword(0x17, c.dword);
    TableBuilder t;
    t.Add(cache);
    t.Add(Structure(4, 0x30, 0x0400).Word(0x1A, 0x0700).Word(0x1C, 0xFFFF).Word(0x1E, 0xFFFF));
    const Outputs out = Read(t);

    const std::string kb = std::to_string(c.kilobytes) + " Kb";
    EXPECT_EQ(out.ReportValue("Processor Information", "  Maximum Cache Size    "), kb);
    EXPECT_EQ(out.ReportValue("Processor Information", "  Installed Cache Size  "), kb);
    EXPECT_EQ(out.Fields(0x0700).at("maximum_cache_size"), c.kilobytes * kKB);
    EXPECT_EQ(out.Fields(0x0700).at("installed_size"), c.kilobytes * kKB);
    if (out.dmidecode) {
      EXPECT_TRUE(SameSize(out.Dmidecode(0x0700, "Maximum Size"), c.kilobytes * kKB));
      EXPECT_TRUE(SameSize(out.Dmidecode(0x0700, "Installed Size"), c.kilobytes * kKB));
    }
  }
}

// BIOS ROM Size: FFh hands over to Extended BIOS ROM Size, whose bits 15..14 give the unit.
TEST(FieldAgreement, BiosRomSizeHandsOverAtFFh) {
  struct Case {
    const char* what;
    uint8_t length;
    uint8_t size;
    uint16_t extended;
    std::optional<uint64_t> bytes;
    bool dmidecodeReadsIt;
  };
  const Case cases[] = {
      {"0Fh: 16 units of 64 KB", 0x1A, 0x0F, 0x0020, 1 * kMB, true},
      {"FEh: the most units", 0x1A, 0xFE, 0x0020, 255 * 64 * kKB, true},
      {"FFh before the extended size", 0x18, 0xFF, 0, 16 * kMB, true},
      {"FFh hands over: megabytes", 0x1A, 0xFF, 0x0020, 32 * kMB, true},
      {"FFh hands over: gigabytes", 0x1A, 0xFF, 0x4002, 2 * kGB, true},
      // dmidecode prints no size for a reserved unit, only the count and a marker.
      {"FFh hands over: a reserved unit", 0x1A, 0xFF, 0x8002, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Structure bios(0, c.length, 0x0000);
    bios.Byte(0x09, c.size);
    if (c.length >= 0x1A) bios.Word(0x18, c.extended);
    TableBuilder t;
    t.Add(bios);
    const Outputs out = Read(t);

    EXPECT_EQ(out.ReportValue("SMBIOS Version ", "Bios Rom Size "),
              c.bytes ? std::to_string(*c.bytes / kKB) + " k" : "Unknown");
    EXPECT_EQ(out.Fields(0x0000).at("bios_rom_size"), JsonOf(c.bytes));
    if (out.dmidecode && c.dmidecodeReadsIt) {
      EXPECT_TRUE(SameSize(out.Dmidecode(0x0000, "ROM Size"), c.bytes));
    }
  }
}

// Design Capacity times Design Capacity Multiplier; a capacity of 0 is unknown.
TEST(FieldAgreement, BatteryCapacityWithItsMultiplier) {
  struct Case {
    const char* what;
    uint8_t length;
    uint16_t capacity;
    uint8_t multiplier;
    std::optional<uint32_t> milliwattHours;
    bool dmidecodeReadsIt;
  };
  const Case cases[] = {
      {"0 is unknown", 0x1A, 0, 10, std::nullopt, true},
      {"times 10", 0x1A, 4400, 10, 44000, true},
      {"the largest", 0x1A, 0xFFFF, 0xFF, 0xFFFF * 0xFF, true},
      {"no multiplier before SMBIOS 2.2", 0x10, 4400, 0, 4400, true},
      // A multiplier of 0 says nothing: the default 1 stands. dmidecode multiplies by 0.
      {"multiplier 0", 0x1A, 4400, 0, 4400, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Structure battery(22, c.length, 0x1600);
    battery.Word(0x0A, c.capacity);
    if (c.length > 0x15) battery.Byte(0x15, c.multiplier);
    TableBuilder t;
    t.Add(battery);
    const Outputs out = Read(t);

    EXPECT_EQ(out.ReportValue("Battery Information", "Design Capacity    "),
              c.milliwattHours ? std::to_string(*c.milliwattHours) + " mWatt/hours" : "Unknown");
    EXPECT_EQ(out.Fields(0x1600).at("design_capacity"),
              c.milliwattHours ? json(*c.milliwattHours) : json(nullptr));
    if (out.dmidecode && c.dmidecodeReadsIt) {
      const auto theirs = DmiNumber(out.Dmidecode(0x1600, "Design Capacity").value_or("-"));
      EXPECT_EQ(theirs,
                c.milliwattHours ? std::optional<uint64_t>(*c.milliwattHours) : std::nullopt);
    }
  }
}

// Maximum Capacity counts KB; 80000000h hands over to Extended Maximum Capacity, in bytes.
TEST(FieldAgreement, ArrayCapacityHandsOverAt80000000h) {
  struct Case {
    const char* what;
    uint8_t length;
    uint32_t kilobytes;
    uint64_t extended;
    std::optional<uint64_t> bytes;
    const char* report;
  };
  const Case cases[] = {
      {"7FFFFFFFh kilobytes", 0x17, 0x7FFFFFFF, 0, 0x7FFFFFFF * kKB, "2147483647 Kb"},
      {"80000000h hands over", 0x17, 0x80000000, 2048 * kGB, 2048 * kGB, "2199023255552 bytes"},
      {"80000000h before the extended capacity", 0x0F, 0x80000000, 0, std::nullopt, "Unknown"},
      {"80000001h kilobytes", 0x17, 0x80000001, 64 * kGB, 0x80000001 * kKB, "2147483649 Kb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Structure array(16, c.length, 0x1000);
    array.Dword(0x07, c.kilobytes).Word(0x0D, 1);
    if (c.length >= 0x17) array.Qword(0x0F, c.extended);
    TableBuilder t;
    t.Add(array);
    const Outputs out = Read(t);

    EXPECT_EQ(out.ReportValue("Physical Memory Array Information", "Maximum Capacity "), c.report);
    EXPECT_EQ(out.Fields(0x1000).at("maximum_capacity"), JsonOf(c.bytes));
    if (out.dmidecode) {
      EXPECT_TRUE(SameSize(out.Dmidecode(0x1000, "Maximum Capacity"), c.bytes));
    }
  }
}

}  // namespace
}  // namespace brask::test
