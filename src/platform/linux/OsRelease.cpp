/*
 * Turns os-release text into a map of names to values, line by line, without running a shell.
 * ParseOsRelease splits off each name and hands the rest to ShellWord, which undoes quotes and
 * escapes. A line that does not fit the form is skipped and the others still count.
 */
#include "platform/linux/OsRelease.h"

#include <optional>

namespace brask::platform::os_linux {

namespace {

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The carriage return is included so that lines ending in CR LF parse like the rest.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// The shell word that is the whole rest of the line; nullopt when it is none.
std::optional<std::string> ShellWord(std::string_view text) {
  // Quoted and bare pieces that touch join into one value, as in a shell: "Debian"' 12' gives
  // Debian 12.
  std::string value;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i++];
    if (c == '\'') {
      const size_t close = text.find('\'', i);
      if (close == std::string_view::npos) return std::nullopt;
      value.append(text.substr(i, close - i));
      i = close + 1;
    } else if (c == '"') {
      for (;;) {
        if (i >= text.size()) return std::nullopt;
        const char d = text[i++];
        if (d == '"') break;
        // Inside double quotes a backslash escapes only these four characters; before any other it
        // stays, so "a\tb" keeps its backslash and t.
        if (d == '\\' && i < text.size() &&
            std::string_view("\"\\$`").find(text[i]) != std::string_view::npos) {
          value += text[i++];
        } else {
          value += d;
        }
      }
    } else if (c == '\\') {
      if (i < text.size()) value += text[i++];
    } else if (IsBlank(c)) {
      // Blanks may end the line; anything after them would be a command, not a value.
      while (i < text.size() && IsBlank(text[i])) ++i;
      // A comment may follow the blanks: a # note gives a, while a b is refused.
      if (i < text.size() && text[i] != '#') return std::nullopt;
      break;
    } else {
      value += c;
    }
  }
  return value;
}

}  // namespace

std::map<std::string, std::string> ParseOsRelease(std::string_view text) {
  std::map<std::string, std::string> values;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') continue;
    size_t nameEnd = 0;
    while (nameEnd < line.size() && IsNameChar(line[nameEnd])) ++nameEnd;
    if (nameEnd == 0 || nameEnd == line.size() || line[nameEnd] != '=') continue;
    // A name given twice keeps its last readable value.
    if (auto value = ShellWord(line.substr(nameEnd + 1)))
      values[std::string(line.substr(0, nameEnd))] = std::move(*value);
  }
  return values;
}

}  // namespace brask::platform::os_linux
