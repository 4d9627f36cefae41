// os-release's shell syntax: each way of quoting, the escapes each keeps, and the lines that
// are no assignment.
#include <gtest/gtest.h>

#include "platform/linux/OsRelease.h"

namespace brask::platform::os_linux {
namespace {

// Within double quotes a backslash goes away only before ", \, $ and `, so \n stays two
// characters; within single quotes it is an ordinary character. Outside quotes a blank ends the
// value: a comment may follow it, but a second word, as in KEY=two words, voids the line.
TEST(OsRelease, ValuesAsTheShellReadsThem) {
  const struct {
    const char* line;
    const char* value;  // of KEY; nullptr: the line is left out
  } cases[] = {
      {"KEY=bare", "bare"},
      {"KEY=\"double quoted\"", "double quoted"},
      {"KEY='single quoted'", "single quoted"},
      {"KEY=\"a \\\"quote\\\", a \\\\ and \\$ and \\`\"", "a \"quote\", a \\ and $ and `"},
      {"KEY=\"other \\n backslashes stay\"", "other \\n backslashes stay"},
      {"KEY='no \\\" escapes here'", "no \\\" escapes here"},
      {"KEY=bare\\ with\\ blanks", "bare with blanks"},
      {"KEY=\"joined \"'pieces'", "joined pieces"},
      {"KEY=", ""},
      {"KEY=\"\"", ""},
      {"  KEY=\"indented\"  ", "indented"},
      {"KEY=\"trailing comment\" # ignored", "trailing comment"},
      {"KEY=\"unclosed", nullptr},
      {"KEY='unclosed", nullptr},
      {"KEY=two words", nullptr},
      {"KEY = spaced", nullptr},
      {"# KEY=comment", nullptr},
      {"=no name", nullptr},
      {"KEY", nullptr},
      {"KEY=\"utf-8 żółw\"", "utf-8 żółw"},
      {"KEY=\"crlf\"\r", "crlf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto values = ParseOsRelease(c.line);
    const auto found = values.find("KEY");
    // A line left out must give no entry at all, unlike KEY=, which gives an entry with an empty
    // value.
    if (c.value == nullptr) {
      EXPECT_EQ(found, values.end());
    } else {
      // Has to stop the test on failure, because found is dereferenced next.
      ASSERT_NE(found, values.end());
      EXPECT_EQ(found->second, c.value);
    }
  }
}

TEST(OsRelease, WholeFile) {
  // The line that is no assignment is skipped without ending the parse, and the second VERSION_ID
  // replaces the first, which leaves 12.8.
  const auto values = ParseOsRelease(
      "# comment\n"
      "\n"
      "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
      "NAME=\"Debian GNU/Linux\"\n"
      "VERSION_ID=\"12\"\n"
      "broken line\n"
      "VERSION_ID=\"12.8\"\n"
      "ID=debian");  // no line break at the end
  const std::map<std::string, std::string> expected = {
      {"PRETTY_NAME", "Debian GNU/Linux 12 (bookworm)"},
      {"NAME", "Debian GNU/Linux"},
      {"VERSION_ID", "12.8"},
      {"ID", "debian"}};
  // Comparing whole maps also catches a key that should not be there.
  EXPECT_EQ(values, expected);
}

}  // namespace
}  // namespace brask::platform::os_linux
