/*
 * Checks the texts given for a baseboard's type and for an enclosure's type and states. For each
 * code in a case table, a test builds one structure with that code at the field's offset, reads it
 * through a reader of its own and compares the text. The tables favour the edges: codes with bit 7
 * set, the last named code and the first one past it.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "OneStructure.h"
#include "smbios/uSmbiosReader.h"

namespace brask::test {
namespace {

constexpr uint8_t kBaseBoard = 2;
constexpr uint8_t kEnclosure = 3;

struct CodeCase {
  uint8_t code;
  const char* expected;
};

// Code 01h reads as Unknown and 02h as Other, so a name table with the two swapped fails here.
TEST(BaseBoardType, OneIsUnknownTwoIsOther) {
  const CodeCase cases[] = {
      {0x00, "Unknown"}, {0x01, "Unknown"}, {0x02, "Other"}, {0x0D, "Interconnect Board"},
      {0x0E, "Unknown"}, {0xFF, "Unknown"},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.code);
    auto reader = ReaderWith(Structure(kBaseBoard, 0x0F, 0x0200).Byte(0x0D, c.code));
    // ASSERT ends the test on a mismatch, so an empty list is not indexed with [0] on the next
    // line.
    ASSERT_EQ(reader->BaseBoardInfo().size(), 1u);
    EXPECT_EQ(reader->BaseBoardInfo()[0].BoardTypeStr(), c.expected);
  }
}

// Bit 7 is dropped before the lookup: 83h becomes 03h, and 80h becomes 00h, which has no name.
TEST(EnclosureType, LockBitIsIgnored) {
  const CodeCase cases[] = {
      {0x03, "Desktop"},         {0x83, "Desktop"}, {0x80, "Unknown"},
      {0x10, "Lunc Box"},                           // the window's spelling, kept
      {0x1D, "Blade Enclosure"},                    // last code of the first table
      {0x9D, "Blade Enclosure"}, {0x1E, "Tablet"},  // first code named after it
      {0x9E, "Tablet"},          {0x23, "Mini PC"}, {0x24, "Stick PC"},  // highest code named
      {0xA4, "Stick PC"},        {0x25, "Unknown"},                      // first code past it
      {0xA5, "Unknown"},         {0xFF, "Unknown"},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.code);
    auto reader = ReaderWith(Structure(kEnclosure, 0x0D, 0x0300).Byte(0x05, c.code));
    ASSERT_EQ(reader->EnclosureInfo().size(), 1u);
    EXPECT_EQ(reader->EnclosureInfo()[0].TypeStr(), c.expected);
  }
}

TEST(EnclosureStates, BootUpAndPowerSupplyReadTheirOwnBytes) {
  const CodeCase cases[] = {
      {0x01, "Other"},
      {0x03, "Safe"},
      {0x06, "Non-recoverable"},
      {0x07, "Unknown"},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.code);
    // The other state byte holds "Warning", so a swapped offset shows.
    auto bootUp =
        ReaderWith(Structure(kEnclosure, 0x0D, 0x0300).Byte(0x09, c.code).Byte(0x0A, 0x04));
    EXPECT_EQ(bootUp->EnclosureInfo()[0].BootUpStateStr(), c.expected);
    auto power =
        ReaderWith(Structure(kEnclosure, 0x0D, 0x0300).Byte(0x09, 0x04).Byte(0x0A, c.code));
    EXPECT_EQ(power->EnclosureInfo()[0].PowerSupplyStateStr(), c.expected);
  }
}

TEST(EnclosureStates, AbsentInSMBIOS20Structures) {
  // A 2.0 enclosure ends at 09h: both states lie beyond it.
  auto reader = ReaderWith(Structure(kEnclosure, 0x09, 0x0300).Byte(0x09, 0x03).Byte(0x0A, 0x03));
  EXPECT_EQ(reader->EnclosureInfo()[0].BootUpStateStr(), "Unknown");
  EXPECT_EQ(reader->EnclosureInfo()[0].PowerSupplyStateStr(), "Unknown");
}

}  // namespace
}  // namespace brask::test
