/*
 * Loads a colour palette from a program resource, parses it and holds it as the single
 * process-wide style. TrySetStyle stores a palette only after both loading and parsing succeed,
 * and reports a failure through its callback. ScopedStyle replaces the same stored value and puts
 * the earlier one back, while readers see it through ActiveStyle.
 */
#include "app/win32/StyleManager.h"

#include <array>
#include <cctype>
#include <cwctype>

#include "base/Error.h"
#include "base/Utf.h"

namespace brask::app::win32 {

namespace {

// Constructed empty on first use, which means the system look. Writers assign through the returned
// reference.
std::optional<StylePalette>& Active() {
  static std::optional<StylePalette> palette;
  return palette;
}

// Ties a name in the style data to a palette member, so the parser can store a colour without a
// branch for each one.
struct Entry {
  std::string_view name;
  COLORREF StylePalette::*field;
};

// A field added to StylePalette needs an entry here too; otherwise its name is rejected as unknown
// and the field stays zero, which is black.
constexpr std::array kEntries{
    Entry{"window", &StylePalette::window},
    Entry{"text", &StylePalette::text},
    Entry{"disabled-text", &StylePalette::disabledText},
    Entry{"edit", &StylePalette::edit},
    Entry{"border", &StylePalette::border},
    Entry{"accent", &StylePalette::accent},
    Entry{"button", &StylePalette::button},
    Entry{"button-border", &StylePalette::buttonBorder},
    Entry{"button-pressed", &StylePalette::buttonPressed},
    Entry{"button-disabled", &StylePalette::buttonDisabled},
    Entry{"tab", &StylePalette::tab},
};

// The casts matter because isspace is undefined for negative char values. Trimming also removes
// the carriage return left when CR LF data is split at the line feed.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

std::optional<COLORREF> ParseColour(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  unsigned value = 0;
  for (char c : text.substr(1)) {
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                  : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  // COLORREF keeps red in its lowest byte, the reverse of the text order: "#102030" is read as
  // 0x102030 and becomes 0x00302010.
  return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

}  // namespace

StylePalette ParseStylePalette(std::string_view data) {
  StylePalette palette{};
  // Zero is a valid colour, so a missing entry cannot be told from the palette's value and is
  // tracked here.
  std::array<bool, kEntries.size()> seen{};
  int lineNumber = 0;
  while (!data.empty()) {
    const size_t end = data.find('\n');
    std::string_view line = data.substr(0, end);
    // The last line may lack a line feed; the rest then becomes empty and the loop ends after this
    // pass.
    data = end == std::string_view::npos ? std::string_view() : data.substr(end + 1);
    ++lineNumber;
    // The comment is cut before trimming, so a line holding only a comment counts as blank, yet
    // still advances the line number.
    if (const size_t comment = line.find(';'); comment != std::string_view::npos)
      line = line.substr(0, comment);
    line = Trim(line);
    if (line.empty()) continue;
    const auto bad = [&](const std::string& why) {
      return base::Error("Style data, line " + std::to_string(lineNumber) + ": " + why);
    };
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) throw bad("\"name = #rrggbb\" expected");
    const std::string_view name = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    size_t i = 0;
    while (i < kEntries.size() && kEntries[i].name != name) ++i;
    if (i == kEntries.size()) throw bad("unknown colour \"" + std::string(name) + "\"");
    const auto colour = ParseColour(value);
    if (!colour) throw bad("\"" + std::string(value) + "\" is no colour of the form #rrggbb");
    // A name given twice is accepted, and the later colour wins.
    palette.*kEntries[i].field = *colour;
    seen[i] = true;
  }
  for (size_t i = 0; i < kEntries.size(); ++i)
    if (!seen[i])
      throw base::Error("Style data: the colour \"" + std::string(kEntries[i].name) +
                        "\" is missing");
  return palette;
}

std::optional<std::string> LoadStyleResource(HMODULE module, std::wstring_view name) {
  std::wstring upper(name);
  for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
  const HRSRC found = ::FindResourceW(module, upper.c_str(), L"VCLSTYLE");
  if (found == nullptr) return std::nullopt;
  const HGLOBAL loaded = ::LoadResource(module, found);
  const DWORD size = ::SizeofResource(module, found);
  const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
  if (bytes == nullptr) return std::nullopt;
  // The size comes from the resource because its bytes carry no guaranteed terminator. The result
  // is a copy, independent of the module's memory.
  return std::string(static_cast<const char*>(bytes), size);
}

bool TrySetStyle(std::wstring_view name, const std::function<void(std::u16string_view)>& showError,
                 HMODULE module) {
  const auto data = LoadStyleResource(module, name);
  if (!data) {
    showError(u"Style '" + std::u16string(name.begin(), name.end()) + u"' not found");
    return false;
  }
  try {
    // Parsing finishes before the assignment, so an exception leaves the palette that was in force
    // untouched.
    Active() = ParseStylePalette(*data);
    return true;
  } catch (const std::exception& e) {
    showError(base::Utf8ToUtf16(e.what()));
    return false;
  }
}

const std::optional<StylePalette>& ActiveStyle() {
  return Active();
}

// The initializer saves the current palette before the body replaces it. Nested objects must end
// in reverse order of creation, or an outer palette would be restored wrongly.
ScopedStyle::ScopedStyle(std::optional<StylePalette> palette) : previous_(Active()) {
  Active() = palette;
}

ScopedStyle::~ScopedStyle() {
  Active() = previous_;
}

}  // namespace brask::app::win32
