#pragma once
// Texts and dates as the inventory documents carry them.
#include <optional>
#include <string>
#include <string_view>

namespace brask::inventory {

// UTF-8 that every format can hold: each ill-formed sequence and each control character
// (C0 and DEL, which XML 1.0 forbids or a server would choke on) becomes U+FFFD; blanks at
// either end are dropped.
std::string DocumentText(std::string_view utf8);

// A firmware string (8-bit, in the ANSI code page) as DocumentText: through the one conversion
// of firmware strings that `brask json` uses.
std::string FirmwareText(std::string_view ansi);

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// The firmware's date form MM/DD/YYYY (or MM/DD/YY of old tables, years 80 to 99 taken as
// 19xx, the others as 20xx); none for any other text or a month or day out of range.
std::optional<CalendarDate> FirmwareDate(std::string_view text);

// "YYYY-MM-DD".
std::string IsoDate(const CalendarDate& date);

}  // namespace brask::inventory
