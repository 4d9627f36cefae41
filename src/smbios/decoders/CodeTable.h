#pragma once
// The one lookup behind every code-to-text decoder: a constant table of (code, text) rows,
// sorted by code, and the text to give for a code the table does not list.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace brask::smbios::decoders {

struct CodeText {
  uint16_t code;
  const char* text;  // code page 1250 bytes
};

// Rows must be sorted by code with no code twice; the tables check this at compile time.
template <size_t N>
constexpr bool IsSortedTable(const CodeText (&rows)[N]) {
  for (size_t i = 1; i < N; ++i)
    if (rows[i - 1].code >= rows[i].code) return false;
  return true;
}

// The text of a code; none for a code the table does not list.
inline std::optional<std::string> FindText(std::span<const CodeText> rows, uint32_t code) {
  const auto it = std::lower_bound(rows.begin(), rows.end(), code,
                                   [](const CodeText& row, uint32_t c) { return row.code < c; });
  if (it != rows.end() && it->code == code) return it->text;
  return std::nullopt;
}

inline std::string LookupText(std::span<const CodeText> rows, uint32_t code, const char* fallback) {
  return FindText(rows, code).value_or(fallback);
}

}  // namespace brask::smbios::decoders
