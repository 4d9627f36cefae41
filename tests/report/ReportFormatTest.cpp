// The report's number and text formats.
#include <gtest/gtest.h>

#include "platform/Locale.h"
#include "report/ReportFormat.h"

namespace brask::report {
namespace {

// The asymmetric values catch a reversed order: 0x0C has bits 3 and 2 set and must give
// "00001100", not "00110000".
TEST(ByteToBits, GivesBitSevenFirst) {
  const struct {
    uint8_t value;
    const char* bits;
  } cases[] = {{0x09, "00001001"}, {0xFF, "11111111"}, {0x00, "00000000"},
               {0x80, "10000000"}, {0x01, "00000001"}, {0x0C, "00001100"}};
  // Streamed as uint8_t, the value would print as a character in the failure message.
  for (const auto& c : cases) EXPECT_EQ(ByteToBits(c.value), c.bits) << int{c.value};
}

// The order is that of the enumeration, not of the call: Synchronous given before Unknown still
// comes out second. The empty set gives empty text, without a comma.
TEST(SetToText, NamesMembersInOrderJoinedByCommas) {
  EXPECT_EQ(SetToText({smbios::SROther, smbios::SRSynchronous}), "SROther,SRSynchronous");
  EXPECT_EQ(SetToText({smbios::SRSynchronous, smbios::SRUnknown}), "SRUnknown,SRSynchronous");
  EXPECT_EQ(SetToText({}), "");
  EXPECT_EQ(SetToText({smbios::SROther, smbios::SRUnknown, smbios::SRNon_Burst, smbios::SRBurst,
                       smbios::SRPipelineBurst, smbios::SRSynchronous, smbios::SRAsynchronous}),
            "SROther,SRUnknown,SRNon_Burst,SRBurst,SRPipelineBurst,SRSynchronous,SRAsynchronous");
}

// Short values are padded with zeros on the left, and 0 still gives one digit.
TEST(Hex, IsUpperCaseWithAMinimumOfDigits) {
  const struct {
    uint64_t value;
    int digits;
    const char* text;
  } cases[] = {
      {0xE000, 4, "E000"}, {0x3, 4, "0003"},
      {0xA, 2, "0A"},      {0x12345, 4, "12345"},  // a minimum, not a cut
      {1, 8, "00000001"},  {0xBFEBFBFF000306C3, 1, "BFEBFBFF000306C3"},
      {0, 1, "0"},         {0xFFFFFFFFFFFFFFFF, 1, "FFFFFFFFFFFFFFFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(c.value, c.digits), c.text);
}

// Rounding to two decimals comes before grouping, so 999.999 becomes 1000.00 and only then gets
// its separator. An empty thousands separator turns grouping off.
TEST(FormatN, UsesTwoDecimalsAndTheUsersSeparators) {
  const struct {
    const char16_t* decimal;
    const char16_t* thousands;
    double value;
    const char16_t* text;
  } cases[] = {
      {u".", u",", 1.2, u"1.20"},
      {u",", u"\u00A0", 1.2, u"1,20"},
      {u".", u",", 0.0, u"0.00"},
      {u".", u",", 12.7, u"12.70"},
      {u".", u",", 999.999, u"1,000.00"},  // rounding carries into a new group
      {u",", u"\u00A0", 1234567.891, u"1\u00A0234\u00A0567,89"},
      {u".", u"", 1234567.0, u"1234567.00"},
      {u".", u",", -1234.5, u"-1,234.50"},
      {u".", u",", 123.0, u"123.00"},
  };
  for (const auto& c : cases) {
    // Lives for one pass of the loop, so each case is formatted with its own separators.
    platform::ScopedNumberSeparators separators({c.decimal, c.thousands});
    EXPECT_EQ(FormatN(c.value), c.text) << c.value;
  }
}

// The first differing character decides: "2.10" is below "2.4" because '1' is below '4', and
// "10.0" is below "2.3" because '1' is below '2'. When one text is the start of the other, the
// longer is greater, so "2.10" passes "2.1" but "2" fails "2.4".
TEST(VersionAtLeast, ComparesAsText) {
  const struct {
    const char16_t* version;
    const char16_t* literal;
    bool atLeast;
  } cases[] = {
      {u"2.4", u"2.4", true},  {u"2.3", u"2.4", false},
      {u"3.0", u"2.6", true},  {u"2.10", u"2.4", false},  // text order, not numeric order
      {u"2.10", u"2.1", true}, {u"2", u"2.4", false},
      {u"0.0", u"2.3", false}, {u"10.0", u"2.3", false},
  };
  for (const auto& c : cases) EXPECT_EQ(VersionAtLeast(c.version, c.literal), c.atLeast);
}

}  // namespace
}  // namespace brask::report
