// Processors with their linked caches.
#include <gtest/gtest.h>

#include "ReportLines.h"
#include "platform/Locale.h"
#include "support/TableBuilder.h"

namespace brask::test {
namespace {

using Lines = std::vector<std::string>;

// The three arguments are the cache handles at 1Ah, 1Ch and 1Eh. The ID bytes are stored lowest
// first, so C3 06 03 00 FF FB EB BF prints as BFEBFBFF000306C3. The voltage byte 8Ch has bit 7
// set, which makes the low seven bits tenths of a volt: 12 gives 1.2.
Structure Processor(uint16_t handle, uint16_t l1, uint16_t l2, uint16_t l3) {
  return Structure(4, 0x2A, handle)
      .Byte(0x04, 1)
      .Byte(0x05, 0x03)
      .Byte(0x06, 0xC6)
      .Byte(0x07, 2)
      .Bytes(0x08, {0xC3, 0x06, 0x03, 0x00, 0xFF, 0xFB, 0xEB, 0xBF})
      .Byte(0x10, 3)
      .Byte(0x11, 0x8C)
      .Word(0x12, 100)
      .Word(0x14, 3800)
      .Word(0x16, 2400)
      .Byte(0x19, 0x04)
      .Word(0x1A, l1)
      .Word(0x1C, l2)
      .Word(0x1E, l3)
      .Byte(0x20, 0)
      .Byte(0x21, 4)
      .Byte(0x22, 0)
      .Byte(0x23, 2)
      .Byte(0x24, 2)
      .Byte(0x25, 4)
      .Word(0x26, 0x00FC)
      .Strings({"SOCKET 0", "Intel(R) Corporation", "Intel(R) Core(TM) i7", "Tag"});
}

// In the size words bit 15 selects units of 64 KB: 8004h is 4 x 64 = 256 Kb, while 0200h is
// plainly 512 Kb. The supported SRAM word 0022h has bits 1 and 5 set, for Unknown and Synchronous,
// and the current one has none, so its list is empty.
Structure Cache(uint16_t handle, const char* socket) {
  return Structure(7, 0x13, handle)
      .Byte(0x04, 1)
      .Word(0x05, 0x0181)
      .Word(0x07, 0x8004)
      .Word(0x09, 0x0200)
      .Word(0x0B, 0x0022)
      .Word(0x0D, 0x0000)
      .Byte(0x10, 0x05)
      .Byte(0x11, 0x05)
      .Byte(0x12, 0x07)
      .Strings({socket});
}

// Compared character for character, so label spelling, padding and the second External Clock line
// all count. The serial and part numbers are string number 0 in Processor and stay empty; the
// comma in the voltage comes from the separators the tests set.
const Lines kProcessorLines = {
    "Manufacter         Intel(R) Corporation",
    "Socket Designation SOCKET 0",
    "Type               Central Processor",
    "Familiy            Intel® Core i7 processor",
    "Version            Intel(R) Core(TM) i7",
    "Processor ID       BFEBFBFF000306C3",
    "Voltaje            1,20",
    "External Clock     100  Mhz",
    "Maximum processor speed 3800  Mhz",
    "Current processor speed 2400  Mhz",
    "Processor Upgrade   ZIF Socket",
    "External Clock     100  Mhz",
    "Serial Number      ",
    "Asset Tag          Tag",
    "Part Number        ",
    "Core Count         2",
    "Cores Enabled      2",
    "Threads Count      4",
    "Processor Characteristics 00FC",
};

// Title and socket are the only parts that vary, since Cache gives every structure the same sizes
// and types.
Lines CacheLines(const char* title, const char* socket) {
  return {title,
          "--------------------",
          std::string("  Socket Designation    ") + socket,
          "  Cache Configuration   0181",
          "  Maximum Cache Size    256 Kb",
          "  Installed Cache Size  512 Kb",
          "  Supported SRAM Type   [SRUnknown,SRSynchronous]",
          "  Current SRAM Type     []",
          "  Error Correction Type Single bit ECC",
          "  System Cache Type     Unified",
          "  Associativity         8-way Set-Associative"};
}

Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The caches are in the table as L2, L3, L1, so the expected order can only come from the
// processor's handles. A level whose handle finds nothing leaves no line, and a single " " closes
// the whole section rather than each processor.
TEST(ProcessorSection, WritesEachLinkedCacheLevelAfterItsProcessor) {
  // Has to be alive while ReportOf runs, or the voltage would be written with other separators
  // than the expected "1,20".
  platform::ScopedNumberSeparators separators({u",", u"\u00A0"});
  TableBuilder t;
  t.Add(Cache(0x0702, "L2 Cache")).Add(Cache(0x0703, "L3 Cache")).Add(Cache(0x0701, "L1 Cache"));
  // No L1 (FFFFh matches no cache), then L2 and L3.
  t.Add(Processor(0x0400, 0xFFFF, 0x0702, 0x0703));
  // L1 only: its L2 handle is 0 and its L3 handle names no cache.
  t.Add(Processor(0x0401, 0x0701, 0x0000, 0x0999));
  t.End();
  EXPECT_EQ(SectionOf(ReportOf(t.Data(2, 7)), "Processor Information"),
            Concat({{"Processor Information"},
                    kProcessorLines,
                    CacheLines("L2 Cache Handle Info", "L2 Cache"),
                    CacheLines("L3 Cache Handle Info", "L3 Cache"),
                    kProcessorLines,
                    CacheLines("L1 Cache Handle Info", "L1 Cache"),
                    {" "}}));
}

// Handle 0 is an ordinary handle here and finds its cache. FFFFh means no cache even though the
// table holds a structure with that very handle, so "Broken" must not appear.
TEST(ProcessorSection, ACacheWithHandleZeroIsWrittenAndFfffIsNone) {
  platform::ScopedNumberSeparators separators({u",", u"\u00A0"});
  TableBuilder t;
  t.Add(Cache(0x0000, "L1 Cache")).Add(Cache(0xFFFF, "Broken"));
  t.Add(Processor(0x0400, 0x0000, 0xFFFF, 0xFFFF));
  t.End();
  EXPECT_EQ(SectionOf(ReportOf(t.Data(2, 7)), "Processor Information"),
            Concat({{"Processor Information"},
                    kProcessorLines,
                    CacheLines("L1 Cache Handle Info", "L1 Cache"),
                    {" "}}));
}

TEST(ProcessorSection, ProcessorIdZeroIsOneDigitAndProcessorsWithoutCachesFollowEachOther) {
  TableBuilder t;
  // A length of 1Ah ends the structure at offset 19h, before the cache handles, so no cache can be
  // linked.
  t.Add(Structure(4, 0x1A, 0x0400));  // SMBIOS 2.0 size: everything after 19h is absent
  t.Add(Structure(4, 0x1A, 0x0401));
  t.End();
  // Stops at the second External Clock line because version 2.0 is below the "2.3" gate of the
  // serial and part numbers. Numeric fields that were not filled in read as 0, and the strings are
  // empty.
  const Lines bare = {
      "Manufacter         ",
      "Socket Designation ",
      "Type               Unknown",
      "Familiy            Unknown",
      "Version            ",
      "Processor ID       0",
      "Voltaje            0.00",
      "External Clock     0  Mhz",
      "Maximum processor speed 0  Mhz",
      "Current processor speed 0  Mhz",
      "Processor Upgrade   Unknown",
      "External Clock     0  Mhz",
  };
  platform::ScopedNumberSeparators separators({u".", u","});
  EXPECT_EQ(SectionOf(ReportOf(t.Data(2, 0)), "Processor Information"),
            Concat({{"Processor Information"}, bare, bare, {" "}}));
}

}  // namespace
}  // namespace brask::test
