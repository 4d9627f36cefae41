// The resend command for cmd.exe, the shell a technician opens on Windows. Each word that needs
// it goes between double quotes, inside which cmd.exe takes & | < > ^ ( ) and blanks as they
// are, and the program's own reading of its command line (the C runtime's rules) gives the word
// back whole: backslashes before the closing quote are doubled so that they do not escape it.
// What no quoting protects on cmd.exe's command line: a " (no word here holds one: Windows file
// names cannot, and an address that holds one is refused), and %NAME%, which cmd.exe replaces by
// the variable NAME even inside quotes when such a variable is set; an address's % starts a
// percent-encoding (%C5%82) whose hexadecimal digits name no variable of Windows.
#include "platform/ShellCommand.h"

#include <string_view>

namespace brask::platform {

namespace {

bool Plain(std::string_view word) {
  if (word.empty()) return false;
  for (const char c : word) {
    const bool letterOrDigit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && std::string_view("-_./:\\").find(c) == std::string_view::npos)
      return false;
  }
  return true;
}

std::string Quoted(std::string_view word) {
  std::string quoted = "\"";
  quoted += word;
  const size_t lastOther = word.find_last_not_of('\\');
  const size_t trailing = word.size() - (lastOther == std::string_view::npos ? 0 : lastOther + 1);
  quoted.append(trailing, '\\');
  return quoted + "\"";
}

}  // namespace

std::string ShellCommand(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line += ' ';
    line += Plain(word) ? word : Quoted(word);
  }
  return line;
}

}  // namespace brask::platform
