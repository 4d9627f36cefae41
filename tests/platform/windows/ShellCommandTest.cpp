// The resend command for cmd.exe: the signs cmd.exe acts on stay inside double quotes, and the
// program's reading of its command line (the C runtime's rules, as CommandLineToArgvW reads
// them) gives back exactly the words.
#include <windows.h>
// After windows.h.
#include <shellapi.h>

#include <gtest/gtest.h>

#include "base/Utf.h"
#include "platform/ShellCommand.h"

namespace brask::platform {
namespace {

std::vector<std::string> WordsTheProgramReads(const std::string& line) {
  const std::u16string wide = base::Utf8ToUtf16(line);
  int count = 0;
  wchar_t** words = ::CommandLineToArgvW(reinterpret_cast<const wchar_t*>(wide.c_str()), &count);
  std::vector<std::string> read;
  for (int i = 0; i < count; ++i) {
    const std::wstring word(words[i]);
    read.push_back(base::Utf16ToUtf8(std::u16string(word.begin(), word.end())));
  }
  ::LocalFree(words);
  return read;
}

TEST(ShellCommand, QuotesWhatCmdActsOnAndGivesBackTheWords) {
  const std::vector<std::string> words = {"brask",
                                          "send",
                                          "--server",
                                          "http://ocs.example.lan/ocs?a=1&b=2|more>x^y(z)",
                                          "--file",
                                          "C:\\Komputery\\2021-03-07 09_05_03.xml",
                                          "C:\\folder with blank\\",
                                          ""};
  const std::string line = ShellCommand(words);
  EXPECT_EQ(line,
            "brask send --server \"http://ocs.example.lan/ocs?a=1&b=2|more>x^y(z)\" --file "
            "\"C:\\Komputery\\2021-03-07 09_05_03.xml\" \"C:\\folder with blank\\\\\" \"\"");
  EXPECT_EQ(WordsTheProgramReads(line), words);
}

}  // namespace
}  // namespace brask::platform
