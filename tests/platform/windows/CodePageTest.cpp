// Windows: the system's conversions, its best fit on the way out, and U+FFFD for the holes
// of a code page on the way in.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/CodePage.h"
#include "platform/Locale.h"

namespace brask::platform {
namespace {

TEST(NarrowOnWindows, UsesTheSystemsBestFit) {
  const struct {
    unsigned codePage;
    std::u16string text;
    std::string expected;
  } cases[] = {
      {1250, u"À", "A"},                // no À in 1250: its best fit
      {20127, u"é", "e"},               // US-ASCII: the letter without its accent
      {1250, u"a\U0001F600b", "a??b"},  // Windows replaces each half of a surrogate pair
      {1250, u"Pamięć", "Pami\xEA\xE6"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WideToMultiByte(c.codePage, c.text), c.expected) << "code page " << c.codePage;
}

TEST(WidenOnWindows, GivesReplacementCharactersForBytesNoCharacterStandsFor) {
  const struct {
    unsigned codePage;
    std::string bytes;
    std::u16string expected;
  } cases[] = {
      {1252, "a\x81z", u"a\uFFFDz"},  // a hole Windows fills with the C1 control 81h
      {1250, "\x98\x99", u"\uFFFD™"},
      {28592, "\x85", u"\u0085"},  // ISO 8859 defines its C1 controls
      {20127, "\xE9", u"\uFFFD"},  // Windows would strip the top bit and give "i"
      {932, "\x82\xA0", u"あ"},
      {932, "a\x82", u"a\uFFFD"},  // a lead byte cut off at the end
      {932, "\x82\xA0\xFF\x82\xA0", u"あ\uFFFDあ"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MultiByteToWide(c.codePage, c.bytes), c.expected) << "code page " << c.codePage;
}

TEST(SeparatorsOnWindows, AreThoseOfTheUsersRegionalSettings) {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  ::GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
  if (std::wstring(name) != L"pl-PL")
    GTEST_SKIP() << "run under Polish regional settings (Wine: LANG=pl_PL.UTF-8)";
  EXPECT_EQ(UserNumberSeparators().decimal, u",");
  EXPECT_EQ(UserNumberSeparators().thousands, u"\u00A0");
  EXPECT_EQ(AnsiCodePage(), 1250u);
}

}  // namespace
}  // namespace brask::platform
