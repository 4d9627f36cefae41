// The Carbon style: its data format, and what happens when the program carries no such style.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/win32/StyleManager.h"
#include "base/Error.h"

namespace brask::app::win32 {
namespace {

const std::string kComplete =
    "; comment\n"
    "window = #2b2d30\n"
    "text=#E4E6E8 ; trailing comment\n"
    "disabled-text = #7d8187\r\n"
    "edit = #1f2023\n"
    "border = #4a4e54\n"
    "accent = #e0832f\n"
    "button = #3e4146\n"
    "button-border = #565a61\n"
    "button-pressed = #26282b\n"
    "button-disabled = #303236\n"
    "\n"
    "tab = #35383c";

TEST(StylePalette, ReadsEveryColourAsRgb) {
  const StylePalette p = ParseStylePalette(kComplete);
  EXPECT_EQ(p.window, RGB(0x2b, 0x2d, 0x30));
  EXPECT_EQ(p.text, RGB(0xe4, 0xe6, 0xe8));
  EXPECT_EQ(p.accent, RGB(0xe0, 0x83, 0x2f));
  EXPECT_EQ(p.tab, RGB(0x35, 0x38, 0x3c));
}

TEST(StylePalette, BrokenDataIsAnErrorThatSaysWhere) {
  // The last row cuts kComplete at "tab =", its final entry, so exactly one colour is missing and
  // there is no line to name.
  const struct {
    std::string data;
    std::string expected;
  } cases[] = {
      {kComplete + "\nshadow = #000000", "line 14: unknown colour \"shadow\""},
      {kComplete + "\nwindow #000000", "line 14: \"name = #rrggbb\" expected"},
      {kComplete + "\nwindow = #00000g", "line 14: \"#00000g\" is no colour"},
      {kComplete + "\nwindow = 2b2d30", "line 14: \"2b2d30\" is no colour"},
      {kComplete.substr(0, kComplete.find("tab =")), "the colour \"tab\" is missing"},
  };
  for (const auto& c : cases) {
    try {
      ParseStylePalette(c.data);
      ADD_FAILURE() << "accepted: " << c.expected;
    } catch (const base::Error& e) {
      // A substring is enough, so the message may say more around the expected part.
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST(TrySetStyle, AppliesTheStyleTheProgramCarries) {
  // Starts with no active style, so the one found below must come from TrySetStyle.
  ScopedStyle none(std::nullopt);
  std::vector<std::u16string> errors;
  EXPECT_TRUE(TrySetStyle(L"Carbon", [&](std::u16string_view m) { errors.emplace_back(m); }));
  EXPECT_TRUE(errors.empty());
  // ASSERT ends the test here if there is no style, before the next line dereferences the
  // optional.
  ASSERT_TRUE(ActiveStyle().has_value());
  EXPECT_EQ(ActiveStyle()->window, RGB(0x2b, 0x2d, 0x30));
}

TEST(TrySetStyle, MissingStyleIsReportedAndTheSystemLookStays) {
  ScopedStyle none(std::nullopt);
  std::vector<std::u16string> errors;
  EXPECT_FALSE(TrySetStyle(L"Marble", [&](std::u16string_view m) { errors.emplace_back(m); }));
  EXPECT_EQ(errors, std::vector<std::u16string>{u"Style 'Marble' not found"});
  EXPECT_FALSE(ActiveStyle().has_value());
}

}  // namespace
}  // namespace brask::app::win32
