// The resend command pasted into a POSIX shell gives the program exactly its words: the shell
// itself (/bin/sh) reads the line and prints each word it got on a line of its own.
#include <gtest/gtest.h>

#include "platform/ShellCommand.h"

#include <array>
#include <cstdio>
#include <memory>

namespace brask::platform {
namespace {

// What the shell passes to a command for `line`, one word a line.
std::string WordsTheShellGives(const std::string& line) {
  const std::string script = "set -- " + line + "; for w in \"$@\"; do printf '%s\\n' \"$w\"; done";
  const std::string command = "/bin/sh -c " + ShellCommand({script}) + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::string out;
  std::array<char, 4096> buffer;
  while (pipe && std::fgets(buffer.data(), int(buffer.size()), pipe.get())) out += buffer.data();
  return out;
}

TEST(ShellCommand, GivesTheProgramExactlyItsWords) {
  const std::vector<std::string> words = {
      "brask",    "send",
      "--server", "http://ocs.example.lan/ocsinventory?a=1&b=$(touch /tmp/brask-pwned)`id`;ls|wc",
      "--file",   "/home/jan/Komputery/it's a \"test\" $HOME * ~ 2021-03-07 09_05_03.xml",
      "",         "żółw\\n!",
  };
  std::string expected;
  for (const auto& w : words) expected += w + "\n";
  EXPECT_EQ(WordsTheShellGives(ShellCommand(words)), expected);
  EXPECT_EQ(ShellCommand({"brask", "send", "--server", "http://ocs/ocsinventory"}),
            "brask send --server http://ocs/ocsinventory")
      << "plain words stay as they are";
}

}  // namespace
}  // namespace brask::platform
