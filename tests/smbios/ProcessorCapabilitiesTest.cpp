// The processor's speeds and 64-bit capability, at their markers, as dmidecode reads them too.
#include <gtest/gtest.h>

#include "smbios/uSmbiosReader.h"
#include "support/Dmidecode.h"
#include "support/Fixtures.h"
#include "support/TableBuilder.h"

namespace brask::smbios {
namespace {

using test::Structure;
using test::TableBuilder;

TEST(ProcessorCapabilitiesTest, SpeedsAndSixtyFourBitsAtTheirMarkers) {
  struct Case {
    const char* what;
    uint8_t length;
    uint16_t maxSpeed, currentSpeed, characteristics;
    std::optional<uint16_t> expectMax, expectCurrent;
    std::optional<bool> expect64;
    const char* dmidecodeMax;  // dmidecode's "Max Speed" line
  };
  // Expected 64-bit answers follow two bits of the characteristics word: 0x0004 set gives true,
  // even beside 0x0002 (0x0006 gives true); 0x0002 alone gives no value; neither bit gives false.
  // A speed of 0 means unknown, so it gives no value rather than 0 MHz.
  const Case cases[] = {
      {"stated", 0x2A, 3400, 1800, 0x00FC, 3400, 1800, true, "3400 MHz"},
      {"32-bit only", 0x2A, 1000, 1000, 0x0000, 1000, 1000, false, "1000 MHz"},
      {"speeds unknown", 0x2A, 0, 0, 0x0004, std::nullopt, std::nullopt, true, "Unknown"},
      {"characteristics unknown", 0x2A, 2400, 2400, 0x0002, 2400, 2400, std::nullopt, "2400 MHz"},
      {"unknown, yet 64-bit claimed", 0x2A, 2400, 2400, 0x0006, 2400, 2400, true, "2400 MHz"},
      {"SMBIOS 2.3, before the characteristics", 0x23, 2400, 2400, 0, 2400, 2400, std::nullopt,
       "2400 MHz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Structure cpu(4, c.length, 0x0400);
    cpu.Byte(0x10, 1).Word(0x14, c.maxSpeed).Word(0x16, c.currentSpeed).Strings({"CPU"});
    // The word fills bytes 26h and 27h, so it needs a Length of at least 28h; the 23h case ends
    // before it and must read as absent, not as 0, which would give false.
    if (c.length > 0x27) cpu.Word(0x26, c.characteristics);
    TableBuilder t;
    t.Add(cpu).End();
    // The same 2.8 goes in for the 23h case too, so there the Length alone makes the field absent.
    const TSmbiosReader reader(t.Data(2, 8));
    ASSERT_EQ(reader.ProcessorInfo().size(), 1u);
    const TProcessorInformation& p = reader.ProcessorInfo()[0];
    EXPECT_EQ(p.MaxSpeedMHz(), c.expectMax);
    EXPECT_EQ(p.CurrentSpeedMHz(), c.expectCurrent);
    EXPECT_EQ(p.Is64BitCapable(), c.expect64);

    // Without the tool only the comparison is skipped; the reader's own results are already
    // checked.
    if (!test::HaveDmidecode()) continue;
    test::TempDir dir;
    const auto dump = test::WriteDmidecodeDump(t.Data(2, 8), dir.path());
    const std::string text = test::RunDmidecode({"--from-dump", dump.string(), "-t", "4"});
    EXPECT_NE(text.find(std::string("Max Speed: ") + c.dmidecodeMax), std::string::npos) << text;
    // An empty optional compares unequal to true, so unknown and false both expect the phrase to
    // be missing.
    EXPECT_EQ(text.find("64-bit capable") != std::string::npos, c.expect64 == true) << text;
  }
}

}  // namespace
}  // namespace brask::smbios
