// The arguments of `brask` arrive as UTF-8 (on Windows from the UTF-16 command line); a file
// name with Polish letters must name the same file on every system.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace brask::cli
