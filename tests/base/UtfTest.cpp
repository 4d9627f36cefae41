// UTF-8 <-> UTF-16: well-formed text both ways, and one U+FFFD per maximal subpart of an
// ill-formed UTF-8 sequence and per lone surrogate.
#include <gtest/gtest.h>

#include "base/Utf.h"

namespace brask::base {
namespace {

struct FromUtf8Case {
  const char* name;
  std::string utf8;
  std::u16string expected;
  friend void PrintTo(const FromUtf8Case& c, std::ostream* os) { *os << c.name; }
};

class FromUtf8 : public testing::TestWithParam<FromUtf8Case> {};

TEST_P(FromUtf8, GivesTheCharactersOrOneReplacementPerMaximalSubpart) {
  EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().expected);
}

constexpr char16_t R = u'\uFFFD';

INSTANTIATE_TEST_SUITE_P(
    Utf, FromUtf8,
    testing::Values(
        // Well-formed: every length, at both ends of its range.
        FromUtf8Case{"Ascii", std::string("a\0\x7F", 3), std::u16string(u"a\0\x7F", 3)},
        FromUtf8Case{"TwoBytes", "\xC2\x80\xC5\xBC\xDF\xBF", u"\u0080ż\u07FF"},
        FromUtf8Case{"ThreeBytes", "\xE0\xA0\x80\xE2\x82\xAC\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF",
                     u"\u0800€\uD7FF\uE000\uFFFF"},
        FromUtf8Case{"FourBytes", "\xF0\x90\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF",
                     u"\U00010000\U0001F600\U0010FFFF"},
        // Bytes that never begin a sequence: one U+FFFD each.
        FromUtf8Case{"LoneContinuationBytes",
                     "a\x80\xBF"
                     "b",
                     {u'a', R, R, u'b'}},
        FromUtf8Case{"InvalidLeadBytes", "\xC0\xC1\xF5\xFF", {R, R, R, R}},
        // Overlong forms: the lead byte (C0h, C1h) or its second byte is out of range, so
        // each byte is a subpart of its own.
        FromUtf8Case{"OverlongNul", "\xC0\x80", {R, R}},
        FromUtf8Case{"OverlongSlash", "\xC1\xAF", {R, R}},
        FromUtf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", {R, R, R}},
        FromUtf8Case{"OverlongFourBytes", "\xF0\x80\x80\xAF", {R, R, R, R}},
        // Surrogates and code points past 10FFFFh.
        FromUtf8Case{"HighSurrogate", "\xED\xA0\x80", {R, R, R}},
        FromUtf8Case{"LowSurrogate", "\xED\xBF\xBF", {R, R, R}},
        FromUtf8Case{"SurrogatePair", "\xED\xA0\xBD\xED\xB8\x80", {R, R, R, R, R, R}},
        FromUtf8Case{"Above10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        FromUtf8Case{"OldFiveByteForm", "\xF8\x88\x80\x80\x80", {R, R, R, R, R}},
        // Cut short: the well-formed beginning is one subpart, and the byte that broke it
        // counts on its own.
        FromUtf8Case{"TruncatedThenAscii",
                     "\xE2\x82"
                     "A",
                     {R, u'A'}},
        FromUtf8Case{"TruncatedFourByteThenAscii",
                     "\xF0\x9F\x98"
                     "A",
                     {R, u'A'}},
        FromUtf8Case{"TruncatedAtTheEnd", "ab\xF0\x9F", {u'a', u'b', R}},
        FromUtf8Case{"TruncatedThenNewLead", "\xE2\x82\xC5\xBC", {R, u'ż'}},
        FromUtf8Case{"TwoTruncatedInARow", "\xE2\xE2\x82\xAC", {R, u'€'}},
        FromUtf8Case{"TooManyContinuations", "\xC5\xBC\x80", {u'ż', R}},
        // The example of the Unicode standard (section 3.9, U+FFFD substitution).
        FromUtf8Case{"UnicodeExample",
                     "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
                     {u'a', R, R, R, u'b', R, u'c', R, R, u'd'}},
        FromUtf8Case{"Empty", "", u""}),
    [](const auto& info) { return info.param.name; });

struct ToUtf8Case {
  const char* name;
  std::u16string utf16;
  std::string expected;
  friend void PrintTo(const ToUtf8Case& c, std::ostream* os) { *os << c.name; }
};

class ToUtf8 : public testing::TestWithParam<ToUtf8Case> {};

TEST_P(ToUtf8, GivesTheBytesOrOneReplacementPerLoneSurrogate) {
  EXPECT_EQ(Utf16ToUtf8(GetParam().utf16), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Utf, ToUtf8,
    testing::Values(
        ToUtf8Case{"EveryLength", u"a\u0080ż€\uFFFF\U00010000\U0010FFFF",
                   "a\xC2\x80\xC5\xBC\xE2\x82\xAC\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
        ToUtf8Case{"HighSurrogateAtTheEnd", {u'a', 0xD83D}, "a\xEF\xBF\xBD"},
        ToUtf8Case{"HighSurrogateBeforeAscii",
                   {0xD83D, u'a'},
                   "\xEF\xBF\xBD"
                   "a"},
        ToUtf8Case{"LoneLowSurrogate",
                   {u'a', 0xDE00, u'b'},
                   "a\xEF\xBF\xBD"
                   "b"},
        ToUtf8Case{"PairInTheWrongOrder", {0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        ToUtf8Case{
            "TwoHighSurrogatesThenLow", {0xD83D, 0xD83D, 0xDE00}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        ToUtf8Case{"Empty", u"", ""}),
    [](const auto& info) { return info.param.name; });

// Whatever UTF-16 holds, its UTF-8 reads back the same once lone surrogates are replaced.
TEST(Utf, EveryCodeUnitSurvivesTheRoundTrip) {
  for (char32_t c = 0; c < 0x10000; ++c) {
    const std::u16string one(1, static_cast<char16_t>(c));
    const bool surrogate = c >= 0xD800 && c < 0xE000;
    ASSERT_EQ(Utf8ToUtf16(Utf16ToUtf8(one)), surrogate ? std::u16string(1, R) : one)
        << std::hex << static_cast<unsigned>(c);
  }
}

TEST(Utf, AsciiCaseFoldingLeavesOtherLettersAlone) {
  EXPECT_TRUE(EqualsIgnoreAsciiCase(u"MSSmBios_RawSMBiosTables", u"mssmbios_rawsmbiostables"));
  EXPECT_FALSE(EqualsIgnoreAsciiCase(u"Size", u"Sizes"));
  EXPECT_FALSE(EqualsIgnoreAsciiCase(u"ż", u"Ż"));
  EXPECT_FALSE(EqualsIgnoreAsciiCase(u"[", u"{"));  // 5Bh and 7Bh differ by 20h too
}

}  // namespace
}  // namespace brask::base
