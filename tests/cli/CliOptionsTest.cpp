// The arguments of `brask` arrive as UTF-8 (on Windows from the UTF-16 command line); a file
// name with Polish letters must name the same file on every system.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/CliOptions.h"

namespace brask::cli {
namespace {

TEST(CliOptions, FromTakesAUtf8FileName) {
  const Options options = ParseOptions(
      {"report", "--from",
       "C:/Serwis \xC5\x82\xC3\xB3\x64\xC5\xBA/za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87.bin"});
  ASSERT_TRUE(options.from.has_value());
  EXPECT_EQ(options.from->u16string(), u"C:/Serwis łódź/zażółć.bin");
  EXPECT_EQ(options.command, "report");
}

TEST(CliOptions, SmbiosVersionTakesTwoNumbersFrom0To255) {
  struct Case {
    std::string text;
    std::optional<std::pair<int, int>> version;  // none: refused as bad usage
    std::string named;                           // what the refusal names
  };
  const std::vector<Case> cases = {
      {"2.7", std::pair{2, 7}, ""},
      {"3.0", std::pair{3, 0}, ""},
      {"0.0", std::pair{0, 0}, ""},
      {"255.255", std::pair{255, 255}, ""},
      {"3", std::nullopt, "\"3\""},      // no dot
      {"a.b", std::nullopt, "\"a.b\""},  // letters
      {"3.x", std::nullopt, "\"3.x\""},
      {".7", std::nullopt, "\".7\""},  // empty parts
      {"3.", std::nullopt, "\"3.\""},
      {".", std::nullopt, "\".\""},
      {"", std::nullopt, "\"\""},
      {"256.0", std::nullopt, "256"},  // past a byte
      {"3.256", std::nullopt, "256"},
      {"1000.0", std::nullopt, "\"1000.0\""},  // four digits
      {"3.1000", std::nullopt, "\"3.1000\""},
      {"3.2.1", std::nullopt, "\"3.2.1\""},  // extra dots
      {"3..2", std::nullopt, "\"3..2\""},
      {"+3.2", std::nullopt, "\"+3.2\""},  // signs
      {"-3.2", std::nullopt, "\"-3.2\""},
      {"3.-2", std::nullopt, "\"3.-2\""},
      {" 3.2", std::nullopt, "\" 3.2\""},  // blanks
      {"3.2 ", std::nullopt, "\"3.2 \""},
      {"3 .2", std::nullopt, "\"3 .2\""},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> args = {"report", "--from", "t.bin", "--smbios-version", c.text};
    if (c.version) {
      try {
        EXPECT_EQ(ParseOptions(args).smbiosVersion, c.version) << c.text;
      } catch (const UsageError& e) {
        ADD_FAILURE() << "\"" << c.text << "\" refused: " << e.what();
      }
      continue;
    }
    try {
      ParseOptions(args);
      ADD_FAILURE() << "\"" << c.text << "\" accepted";
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos)
          << "\"" << c.text << "\": " << e.what();
    }
  }
}

// send's options are taken with send alone, and a saved document is sent as it is.
TEST(CliOptions, SendsOptionsGoWithSendAlone) {
  const Options send = ParseOptions({"send", "--server", "https://technik@ocs/ocsinventory",
                                     "--file", "kasa 3.xml", "--ca-file", "ca.pem"});
  EXPECT_EQ(send.server, "https://technik@ocs/ocsinventory");
  EXPECT_EQ(send.file, std::filesystem::path("kasa 3.xml"));
  EXPECT_EQ(send.caFile, std::filesystem::path("ca.pem"));
  const struct {
    std::vector<std::string> args;
    std::string message;
  } refused[] = {
      {{"report", "--server", "http://ocs/"}, "--server goes with send"},
      {{"inventory", "--format", "ocs", "--file", "a.xml"}, "--file goes with send"},
      {{"json", "--ca-file", "ca.pem"}, "--ca-file goes with send"},
      {{"send", "--server", "http://ocs/", "--file", "a.xml", "--from", "t.bin"},
       "send takes either --file DOCUMENT or --from FILE, not both"},
      {{"send", "--server"}, "--server needs a value"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.message);
    try {
      ParseOptions(c.args);
      ADD_FAILURE() << "taken";
    } catch (const UsageError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace brask::cli
