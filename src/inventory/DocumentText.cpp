/*
 * Turns raw text and firmware dates into the forms the inventory documents hold. Firmware strings
 * are first converted from the ANSI code page and then take the same cleaning as UTF-8 text. Dates
 * are parsed strictly into numbers, and a text that does not fit gives none.
 */
#include "inventory/DocumentText.h"

#include <algorithm>
#include <cstdio>

#include "base/Utf.h"
#include "inventory/JsonText.h"

namespace brask::inventory {

namespace {

bool IsPrintableAscii(std::string_view text) {
  // Bytes from 80h up fail here whether char is signed (below 20h) or unsigned (above 7Eh), so
  // they take the path through UTF-16.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  // Without this exit a text of blanks alone would hand npos to substr as the start, which throws.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string DocumentText(std::string_view utf8) {
  // Nearly every firmware string is plain ASCII: it needs no round through UTF-16.
  if (IsPrintableAscii(utf8)) return std::string(TrimBlanks(utf8));
  std::u16string wide = base::Utf8ToUtf16(utf8);  // ill-formed sequences: U+FFFD
  // U+FFFE and U+FFFF are replaced too, since XML 1.0 does not allow them.
  for (char16_t& c : wide)
    if (c < 0x20 || c == 0x7F || c == 0xFFFE || c == 0xFFFF) c = 0xFFFD;
  const std::string text = base::Utf16ToUtf8(wide);
  return std::string(TrimBlanks(text));
}

std::string FirmwareText(std::string_view ansi) {
  return DocumentText(AnsiText(ansi));
}

std::optional<CalendarDate> FirmwareDate(std::string_view text) {
  text = TrimBlanks(text);
  const size_t slash1 = text.find('/');
  const size_t slash2 = slash1 == std::string_view::npos ? slash1 : text.find('/', slash1 + 1);
  if (slash2 == std::string_view::npos) return std::nullopt;
  const std::string_view month = text.substr(0, slash1);
  const std::string_view day = text.substr(slash1 + 1, slash2 - slash1 - 1);
  const std::string_view year = text.substr(slash2 + 1);
  // The digit and length checks come before std::stoi, which would otherwise throw on an empty or
  // non-numeric part or on a number too large.
  if (!IsDigits(month) || !IsDigits(day) || !IsDigits(year) || month.size() > 2 || day.size() > 2 ||
      (year.size() != 2 && year.size() != 4))
    return std::nullopt;
  CalendarDate date{std::stoi(std::string(year)), std::stoi(std::string(month)),
                    std::stoi(std::string(day))};
  // So "79" becomes 2079 and "80" becomes 1980; a four-digit year is kept as written.
  if (year.size() == 2) date.year += date.year >= 80 ? 1900 : 2000;
  if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31 || date.year < 1)
    return std::nullopt;
  return date;
}

std::string IsoDate(const CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

}  // namespace brask::inventory
