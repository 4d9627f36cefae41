// Linux: the locale's code set name decides the ANSI code page.
#if !defined(_WIN32)
#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/linux/CodePage.h"

namespace brask::platform::os_linux {
namespace {

TEST(CodeSetOfLocale, MapsToTheCodePageNumber) {
  const struct {
    const char* codeSet;
    unsigned codePage;
  } cases[] = {
      {"UTF-8", 65001},  {"utf8", 65001},           {"ISO-8859-2", 28592}, {"iso88592", 28592},
      {"CP1250", 1250},  {"ANSI_X3.4-1968", 20127}, {"KOI8-R", 20866},     {"ISO-8859-15", 28605},
      {"EUC-TW", 20127},  // no number known: only ASCII is trusted
      {"", 20127},
  };
  for (const auto& c : cases) EXPECT_EQ(CodePageOfCodeSet(c.codeSet), c.codePage) << c.codeSet;
}

// iconv knows no best fit: whatever a code page cannot hold is one '?' per character.
TEST(NarrowOnLinux, GivesOneQuestionMarkPerCharacterTheCodePageLacks) {
  const struct {
    unsigned codePage;
    std::u16string text;
    std::string expected;
  } cases[] = {
      {1250, u"a\U0001F600b", "a?b"},  // outside the BMP: one '?', not one per surrogate
      {20127, u"é", "?"},
      {1250, u"À", "?"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WideToMultiByte(c.codePage, c.text), c.expected) << "code page " << c.codePage;
}

}  // namespace
}  // namespace brask::platform::os_linux
#endif
