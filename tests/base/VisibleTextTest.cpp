// Bytes from outside shown in a message: what prints stays, the rest becomes an escape, and a
// long text is cut after the characters asked for.
#include <gtest/gtest.h>

#include "base/VisibleText.h"

namespace brask::base {
namespace {

TEST(VisibleText, ShowsWhatPrintsAndEscapesTheRest) {
  // Some literals are split because a hex escape takes every hex digit after it: "\x9B31m" would
  // read 9B31 as one value.
  const struct {
    const char* what;
    std::string bytes, shown;
  } cases[] = {
      {"letters and signs", "Zażółć gęślą jaźń \\ \"x\" 100%", "Zażółć gęślą jaźń \\ \"x\" 100%"},
      {"line ends and tabs", "a\r\nb\tc", "a\\r\\nb\\tc"},
      {"a NUL does not end it", std::string("a\0b", 3), "a\\0b"},
      {"C0 controls and DEL", "\x1B[2K\x07\x7F", "\\x1B[2K\\x07\\x7F"},
      {"C1 controls",
       "a\xC2\x9B"
       "31m",
       "a\\u{009B}31m"},
      {"direction overrides and invisible signs",
       "\xE2\x80\xAE"
       "abc\xE2\x81\xA6\xE2\x80\x8B",
       "\\u{202E}abc\\u{2066}\\u{200B}"},
      {"a byte that is no UTF-8",
       "a\xFF"
       "b",
       "a\\xFFb"},
      {"a sequence cut short", "a\xC5", "a\\xC5"},
      {"an overlong form", "\xC0\xAF", "\\xC0\\xAF"},
      {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"four bytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"noncharacters", "\xEF\xBF\xBE\xEF\xB7\x90\xF4\x8F\xBF\xBF",
       "\\u{FFFE}\\u{FDD0}\\u{10FFFF}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(VisibleText(c.bytes), c.shown);
  }
}

TEST(VisibleText, CutsAfterTheCharactersAskedFor) {
  EXPECT_EQ(VisibleText(std::string(3 * 1024 * 1024, 'x'), 5),
            "xxxxx\u2026 (3145728 bytes in all)");
  // The three letters kept take 6 bytes, yet the note gives the full 7.
  EXPECT_EQ(VisibleText("żółw", 3), "żół\u2026 (7 bytes in all)");  // characters, not bytes
  // An escape counts as one character, though it prints as two.
  EXPECT_EQ(VisibleText("\r\r\r", 2), "\\r\\r\u2026 (3 bytes in all)");
  // A text exactly at the limit gets no ellipsis or note.
  EXPECT_EQ(VisibleText("abc", 3), "abc");
  EXPECT_EQ(QuotedVisible("a\nb"), "\"a\\nb\"");
}

}  // namespace
}  // namespace brask::base
