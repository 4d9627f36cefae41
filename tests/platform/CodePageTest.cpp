// The edge between 8-bit and UTF-16 text: code pages, bad bytes, unrepresentable characters.
#include <gtest/gtest.h>

#include <string>

#include "platform/CodePage.h"

namespace brask::platform {
namespace {

// The name does double duty: gtest prints it through PrintTo instead of dumping the struct, and
// the suite appends it to the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct WidenCase {
  const char* name;
  unsigned codePage;
  std::string bytes;
  std::u16string expected;
  friend void PrintTo(const WidenCase& c, std::ostream* os) { *os << c.name; }
};

class Widen : public testing::TestWithParam<WidenCase> {};

TEST_P(Widen, GivesTheCharactersOfTheCodePage) {
  const auto& c = GetParam();
  EXPECT_EQ(MultiByteToWide(c.codePage, c.bytes), c.expected);
}

// Literals such as "a\x98" "b" are split because a hex escape takes in each hex digit that
// follows: in one piece, \x98b would be a single escape, too large for a char. The EmbeddedNul
// case gives its length, 3, since a string built from the pointer alone would stop at the NUL and
// hold just "a".
INSTANTIATE_TEST_SUITE_P(
    CodePages, Widen,
    testing::Values(WidenCase{"Cp1250Registered", 1250, "Intel\xAE Core", u"Intel® Core"},
                    WidenCase{"Cp1250Polish", 1250, "Za\xBF\xF3\xB3\xE6", u"Zażółć"},
                    WidenCase{"Cp1252Euro", 1252, "\x80", u"€"},
                    WidenCase{"Iso88592", 28592, "\xB1\xBF", u"ąż"},
                    WidenCase{"Utf8", 65001, "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", u"Zażółć"},
                    // A byte the code page leaves undefined costs one character, never the rest.
                    WidenCase{"Cp1250UndefinedByte", 1250,
                              "a\x98"
                              "b",
                              u"a\uFFFDb"},
                    WidenCase{"AsciiHighByte", 20127,
                              "a\xE9"
                              "b",
                              u"a\uFFFDb"},
                    WidenCase{"Utf8InvalidByte", 65001,
                              "a\xFF"
                              "b",
                              u"a\uFFFDb"},
                    WidenCase{"Utf8CutOffAtEnd", 65001, "ab\xC5", u"ab\uFFFD"},
                    // One U+FFFD per maximal subpart, as in every UTF-8 conversion here.
                    WidenCase{"Utf8OverlongAndSurrogate", 65001, "a\xC0\x80\xED\xA0\x80",
                              u"a\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
                    WidenCase{"UnknownCodePage", 12345, "a\xE9", u"a\uFFFD"},
                    WidenCase{"EmbeddedNul", 1250, std::string("a\0\xAE", 3),
                              std::u16string(u"a\0®", 3)},
                    WidenCase{"Empty", 1250, "", u""}),
    [](const auto& info) { return info.param.name; });

struct NarrowCase {
  const char* name;
  unsigned codePage;
  std::u16string text;
  std::string expected;
  friend void PrintTo(const NarrowCase& c, std::ostream* os) { *os << c.name; }
};

class Narrow : public testing::TestWithParam<NarrowCase> {};

TEST_P(Narrow, UsesQuestionMarkForWhatTheCodePageCannotHold) {
  const auto& c = GetParam();
  EXPECT_EQ(WideToMultiByte(c.codePage, c.text), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, Narrow,
    testing::Values(NarrowCase{"Cp1250Polish", 1250, u"Zażółć ®", "Za\xBF\xF3\xB3\xE6 \xAE"},
                    NarrowCase{"Cp1250Euro", 1250, u"€", "\x80"},
                    NarrowCase{"Cp1250NoCjk", 1250, u"a日b", "a?b"},
                    NarrowCase{"Cp1250LoneSurrogate", 1250,
                               u"a\xD800"
                               "b",
                               "a?b"},
                    NarrowCase{"UnknownCodePage", 12345, u"aé", "a?"},
                    NarrowCase{"Utf8", 65001, u"Zażółć", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"}),
    [](const auto& info) { return info.param.name; });

TEST(CodePageConversion, Cp1250RoundTripsEveryDefinedByte) {
  // An int counter, since an 8-bit one could never exceed 0xFF and the loop would not end.
  for (int b = 0x20; b <= 0xFF; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::u16string wide = MultiByteToWide(1250, byte);
    // Has to stop the test on failure, because wide[0] is read next.
    ASSERT_EQ(wide.size(), 1u) << "byte " << b;
    if (wide[0] == u'\uFFFD') continue;  // undefined in cp1250 (81h, 83h, 88h, 90h, 98h)
    EXPECT_EQ(WideToMultiByte(1250, wide), byte) << "byte " << b;
  }
}

TEST(CodePageConversion, LongTextIsConvertedWhole) {
  // Longer than one conversion buffer in both directions.
  const std::string bytes(3000, '\xAE');
  // The closing x makes the 3001st character differ from the rest, so a tail dropped or doubled at
  // a buffer's edge shows up in the comparison.
  const std::u16string wide = MultiByteToWide(1250, bytes + "x");
  EXPECT_EQ(wide, std::u16string(3000, u'®') + u"x");
  EXPECT_EQ(WideToMultiByte(1250, wide), bytes + "x");
}

// The same letter has different bytes in the two scopes, B9 in cp1250 and C4 85 in UTF-8, so a
// conversion that ignored the override would fail. The checks after each closing brace show that a
// scope brings back what was in force before it.
TEST(AnsiCodePageOverride, ConvertsWithTheCodePageInForceAndRestoresTheOuterOne) {
  const unsigned system = AnsiCodePage();
  {
    ScopedAnsiCodePage cp1250(1250);
    EXPECT_EQ(AnsiCodePage(), 1250u);
    EXPECT_EQ(AnsiToWide("\xB9"), u"ą");
    {
      ScopedAnsiCodePage utf8(kCodePageUtf8);
      EXPECT_EQ(AnsiToWide("\xC4\x85"), u"ą");
      EXPECT_EQ(WideToAnsi(u"ą"), "\xC4\x85");
    }
    EXPECT_EQ(AnsiCodePage(), 1250u);
    EXPECT_EQ(WideToAnsi(u"ą"), "\xB9");
  }
  EXPECT_EQ(AnsiCodePage(), system);
}

TEST(AnsiCodePageOverride, FixedTextsStayCp1250WhateverTheAnsiCodePage) {
  // In UTF-8 a lone AE is a continuation byte and would widen to U+FFFD; getting ® shows that
  // Cp1250ToWide does not follow the override.
  ScopedAnsiCodePage utf8(kCodePageUtf8);
  EXPECT_EQ(Cp1250ToWide("Intel\xAE"), u"Intel®");
}

}  // namespace
}  // namespace brask::platform
