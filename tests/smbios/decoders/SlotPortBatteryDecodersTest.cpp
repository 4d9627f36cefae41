/*
 * Checks how raw SMBIOS bytes turn into slot, port and battery texts, and how a packed battery
 * date turns into a calendar date or an error. Most cases build a structure with a few chosen
 * bytes, hand it to ReaderWith and compare what the decoded entry returns. The tables list codes
 * on both sides of an edge, so a table that is one entry short, long or shifted gives a wrong
 * text. The last test reads a firmware dump instead of a built structure.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "OneStructure.h"
#include "base/Error.h"
#include "smbios/uSmbiosReader.h"
#include "support/Fixtures.h"

namespace brask::test {
namespace {

constexpr uint8_t kPortConnector = 8;
constexpr uint8_t kSystemSlot = 9;
constexpr uint8_t kBattery = 22;
// Long enough to cover the fields read here, chemistry at 09h and the date WORD at 12h. A length
// of 0x12 ends just before that WORD.
constexpr uint8_t kBatteryLength = 0x1A;

struct CodeCase {
  uint8_t code;
  const char* expected;
};

TEST(SystemSlotTexts, TypeWidthUsageLength) {
  const CodeCase types[] = {
      {0x0E, "PCI  66MHz Capable"},                  // two blanks
      {0x13, "AGP 8X"},                              // last code of the first table's low run
      {0x14, "M.2 Socket 1-DP (Mechanical Key A)"},  // first code named after it
      {0x17, "M.2 Socket 3 (Mechanical Key M)"},
      {0x28, "OCP NIC Prior to 3.0"},
      {0x29, "Unknown"},
      {0x30, "CXL Flexbus 1.0 (deprecated)"},
      {0x31, "Unknown"},
      {0x9F, "Unknown"},
      {0xA0, "PC-98/C20"},
      {0xA5, "PCI Express"},
      {0xB6, "PCI Express Gen 3 x16"},  // last code of the first table
      {0xB7, "Unknown"},                // not named
      {0xB8, "PCI Express Gen 4"},
      {0xBD, "PCI Express Gen 4 x16"},
      {0xC3, "PCI Express Gen 5 x16"},
      {0xC4, "PCI Express Gen 6 and Beyond"},
      {0xC6, "Enterprise and Datacenter 3\" E3 Form Factor Slot (EDSFF E3.S, E3.L)"},  // highest
      {0xC7, "Unknown"},  // first code past it
      {0xFF, "Unknown"},
  };
  // The code lives in the structure, so every round needs its own table and reader.
  for (const CodeCase& c : types) {
    SCOPED_TRACE(c.code);
    auto reader = ReaderWith(Structure(kSystemSlot, 0x11, 0x0900).Byte(0x05, c.code));
    // ASSERT leaves the whole test when the entry is missing, so indexing with [0] below never
    // runs on an empty list. The later loops build the same structure shape and rely on this
    // check.
    ASSERT_EQ(reader->SystemSlotInfo().size(), 1u);
    EXPECT_EQ(reader->SystemSlotInfo()[0].GetSlotType(), c.expected);
  }
  const CodeCase widths[] = {{0x08, "1x or x1"}, {0x0E, "32x or x32"}, {0x0F, "Unknown"}};
  for (const CodeCase& c : widths) {
    SCOPED_TRACE(c.code);
    auto reader = ReaderWith(Structure(kSystemSlot, 0x11, 0x0900).Byte(0x06, c.code));
    EXPECT_EQ(reader->SystemSlotInfo()[0].GetSlotDataBusWidth(), c.expected);
  }
  // One code is read through both fields because their tables end at different places: 0x05 is
  // "Unavailable" as a usage but a drive size as a length, and 0x06 has a text only as a length.
  const struct {
    uint8_t code;
    const char* usage;
    const char* length;
  } usageAndLength[] = {
      {0x03, "Available", "Short Length"},
      {0x04, "In use", "Long Length"},  // last code of the first tables
      {0x05, "Unavailable", "2.5\" drive form factor"},
      {0x06, "Unknown", "3.5\" drive form factor"},
      {0x07, "Unknown", "Unknown"},
  };
  for (const auto& c : usageAndLength) {
    SCOPED_TRACE(c.code);
    // The neighbour byte holds "Other", so a swapped offset shows.
    auto usage =
        ReaderWith(Structure(kSystemSlot, 0x11, 0x0900).Byte(0x07, c.code).Byte(0x08, 0x01));
    EXPECT_EQ(usage->SystemSlotInfo()[0].GetCurrentUsage(), c.usage);
    auto length =
        ReaderWith(Structure(kSystemSlot, 0x11, 0x0900).Byte(0x07, 0x01).Byte(0x08, c.code));
    EXPECT_EQ(length->SystemSlotInfo()[0].GetSlotLength(), c.length);
  }
}

TEST(PortConnectorTexts, ConnectorTypeDecodesItsArgument) {
  // The structure's own connector bytes hold RJ-45: the argument alone decides.
  auto reader =
      ReaderWith(Structure(kPortConnector, 0x09, 0x0800).Byte(0x05, 0x0B).Byte(0x07, 0x0B));
  ASSERT_EQ(reader->PortConnectorInfo().size(), 1u);
  // The loop below keeps using this reference, so it counts on the list living in the reader,
  // which stays in scope until the test ends.
  const smbios::TPortConnectorInformation& port = reader->PortConnectorInfo()[0];
  const CodeCase cases[] = {
      {0x00, "None"},
      {0x0F, "PS/2"},
      {0x22, "SAS/SATA Plug Receptacle"},  // last code of the first table's low run
      {0x23, "USB Type-C Receptacle"},     // first and highest code named after it
      {0x24, "Unknown"},
      {0xA4, "PC-98Full"},
      {0xA5, "Unknown"},
      {0xFF, "Other  Use Reference Designator Strings to supply information"},  // two blanks
  };
  // One reader serves all codes here, since the code is passed as an argument and not read from
  // the structure.
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(port.GetConnectorType(c.code), c.expected);
  }
}

TEST(PortConnectorTexts, PortType) {
  const CodeCase cases[] = {
      {0x10, "USB"},
      {0x12, "PCMCIA Type I2"},
      {0x21, "SAS"},          // last code of the first table's low run
      {0x22, "MFDP"},         // first code named after it
      {0x23, "Thunderbolt"},  // highest code of that run
      {0x24, "Unknown"},      // first code past it
      {0xA1, "8251 FIFO Compatible"},
      {0xFE, "Unknown"},
      {0xFF, "Other"},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.code);
    // Unlike the connector type, the port type comes from the structure itself, at 08h, hence a
    // new table per code.
    auto reader = ReaderWith(Structure(kPortConnector, 0x09, 0x0800).Byte(0x08, c.code));
    EXPECT_EQ(reader->PortConnectorInfo()[0].PortTypeStr(), c.expected);
  }
}

// 0x08 is the last code with a chemistry of its own, and 0x09 is the first past it.
TEST(BatteryTexts, DeviceChemistry) {
  const CodeCase cases[] = {
      {0x02, "Unknown"}, {0x06, "Lithium-ion"}, {0x08, "Lithium Polymer"}, {0x09, "Unknown"}};
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.code);
    auto reader = ReaderWith(Structure(kBattery, kBatteryLength, 0x1600).Byte(0x09, c.code));
    ASSERT_EQ(reader->BatteryInformation().size(), 1u);
    EXPECT_EQ(reader->BatteryInformation()[0].GetDeviceChemistry(), c.expected);
  }
}

struct DateCase {
  const char* what;
  uint8_t length;
  // Bits 15..9 hold the years since 1980, bits 8..5 the month, bits 4..0 the day. 0x2C21 splits
  // into 22, 1 and 1, which is 1 January 2002.
  uint16_t packed;
  std::optional<smbios::TDateValue> expected;  // empty: no valid date
};

TEST(BatterySBDSDate, PackedWordToDateOrError) {
  const DateCase cases[] = {
      {"first day of the range", kBatteryLength, 0x0021, smbios::TDateValue{1980, 1, 1}},
      {"year, month and day fields", kBatteryLength, 0x2C21, smbios::TDateValue{2002, 1, 1}},
      {"last day of the range", kBatteryLength, 0xFF9F, smbios::TDateValue{2107, 12, 31}},
      {"29 February of a leap year", kBatteryLength, 0x285D, smbios::TDateValue{2000, 2, 29}},
      {"zero, as firmware leaves it", kBatteryLength, 0x0000, std::nullopt},
      {"day 0", kBatteryLength, 0x0020, std::nullopt},
      {"month 0", kBatteryLength, 0x0001, std::nullopt},
      {"month 13", kBatteryLength, 0x01A1, std::nullopt},
      {"month 15, all bits set", kBatteryLength, 0xFFFF, std::nullopt},
      {"31 April", kBatteryLength, 0x009F, std::nullopt},
      {"29 February of a common year", kBatteryLength, 0x2A5D, std::nullopt},
      {"29 February 2100, not a leap year", kBatteryLength, 0xF05D, std::nullopt},
      {"structure that ends before the date", 0x12, 0x2C21, std::nullopt},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto reader = ReaderWith(Structure(kBattery, c.length, 0x1600).Word(0x12, c.packed));
    const smbios::TBatteryInformation& battery = reader->BatteryInformation()[0];
    if (c.expected) {
      EXPECT_EQ(battery.GetSBDSManufacturerDate(), *c.expected);
      // A valid date ends the round here; the code below expects a throw.
      continue;
    }
    // A plain try block instead of EXPECT_THROW, because the message is compared too and a date
    // returned by mistake is printed. ADD_FAILURE does not stop the test, so the remaining rows
    // still run.
    try {
      const smbios::TDateValue date = battery.GetSBDSManufacturerDate();
      ADD_FAILURE() << "gave " << date.Year << "-" << date.Month << "-" << date.Day;
    } catch (const base::Error& e) {
      // Compares characters; EXPECT_EQ on two C strings would compare their addresses.
      EXPECT_STREQ(e.what(), "Invalid argument to date encode");
    }
  }
}

TEST(BatterySBDSDate, OleDayNumbers) {
  // Day 0 is 30 December 1899, and earlier dates count below zero. 1 March 1900 is 1 + 31 + 28 + 1
  // = 61, as 1900 has no leap day, while 29 February 2000 takes a number of its own between its
  // neighbours.
  const struct {
    smbios::TDateValue date;
    int32_t days;
  } cases[] = {
      {{1899, 12, 31}, 1},    {{1900, 3, 1}, 61},    {{1980, 1, 1}, 29221},
      {{2000, 2, 29}, 36585}, {{2000, 3, 1}, 36586}, {{1, 1, 1}, -693593},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.days);
    EXPECT_EQ(smbios::EncodeDate(c.date.Year, c.date.Month, c.date.Day).OleDays(), c.days);
  }
  // Year 1 is accepted in the table above, so year 0 is the first one refused at the low end.
  EXPECT_THROW(smbios::EncodeDate(0, 1, 1), base::Error);
  EXPECT_THROW(smbios::EncodeDate(10000, 1, 1), base::Error);
  EXPECT_THROW(smbios::EncodeDate(2000, 1, 256), base::Error);  // must not wrap to a small day
}

TEST(BatterySBDSDateOnFirmware, ThinkPadT480) {
  BRASK_REQUIRE_FIXTURES();
  smbios::TSmbiosReader reader(Fixture("Lenovo-ThinkPad-T480.bin"));
  ASSERT_EQ(reader.BatteryInformation().size(), 1u);
  // In packed form this date is 0x4E49: 39 years after 1980, month 2, day 9.
  EXPECT_EQ(reader.BatteryInformation()[0].GetSBDSManufacturerDate(),
            (smbios::TDateValue{2019, 2, 9}));
}

}  // namespace
}  // namespace brask::test
