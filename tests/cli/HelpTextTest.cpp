// `brask --help` and the README's list of commands are one text: a command added, renamed or
// given an option shows in both or the test fails.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "cli/Commands.h"

namespace {

// The first code block after the heading `heading` in the Markdown file `path`; empty when the
// heading or the block is missing.
std::string CodeBlockAfter(const std::string& path, const std::string& heading) {
  std::ifstream in(path);
  std::string line, block;
  bool underHeading = false, inBlock = false;
  while (std::getline(in, line)) {
    if (!underHeading) {
      underHeading = line == heading;
    } else if (!inBlock) {
      inBlock = line.rfind("```", 0) == 0;
    } else if (line.rfind("```", 0) == 0) {
      return block;
    } else {
      block += line + "\n";
    }
  }
  return {};
}

TEST(HelpText, IsTheReadmesCommandList) {
  const std::string readme = CodeBlockAfter(BRASK_README, "## The command line");
  ASSERT_FALSE(readme.empty()) << BRASK_README
                               << " has no code block under \"## The command line\"";
  EXPECT_EQ(readme, brask::cli::HelpText())
      << "the README's command list differs from brask --help: paste the help into the README";
}

}  // namespace
