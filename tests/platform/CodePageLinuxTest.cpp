// Linux: the locale's code set name decides the ANSI code page.
#if !defined(_WIN32)
#include <gtest/gtest.h>

#include "platform/CodePageLinux.h"

namespace brask::platform::detail {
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

}  // namespace
}  // namespace brask::platform::detail
#endif
