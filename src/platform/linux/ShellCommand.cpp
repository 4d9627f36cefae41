#include "platform/ShellCommand.h"

#include <string_view>

namespace brask::platform {

namespace {

// Letters, digits and the signs that no POSIX shell treats specially anywhere in a word.
bool Plain(std::string_view word) {
  if (word.empty()) return false;
  for (const char c : word) {
    const bool letterOrDigit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && std::string_view("-_./:,+@%").find(c) == std::string_view::npos)
      return false;
  }
  return true;
}

// Between single quotes nothing is special; a single quote itself ends the quote, is given
// escaped, and the quote starts again: it's -> 'it'\''s'.
std::string Quoted(std::string_view word) {
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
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
