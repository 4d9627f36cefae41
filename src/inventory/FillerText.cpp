#include "inventory/FillerText.h"

#include <algorithm>

namespace brask::inventory {

namespace {

// The fillers seen in real tables: words for nothing, the boards' "fill me in" texts, field
// names left as values, counting placeholders, and numbered ones of memory modules.
constexpr std::string_view kFillerTexts[] = {
    // Nothing there.
    "None",
    "N/A",
    "Not Available",
    "Not Applicable",
    "Not Specified",
    "Not Present",
    "Not Provided",
    "Not Installed",
    "Not Defined",
    "Unknown",
    "Undefined",
    "Empty",
    "[Empty]",
    "NO DIMM",
    "No Asset Tag",
    "No Asset Information",
    "No Enclosure",
    // Left for the maker of the machine to fill in.
    "To Be Filled By O.E.M.",
    "To Be Filled By O.E.M",
    "To Be Filled By OEM",
    "O.E.M.",
    "OEM",
    "Default string",
    "Default",
    // The field's own name as its value.
    "System Serial Number",
    "System Product Name",
    "System Manufacturer",
    "System Version",
    "System Name",
    "Base Board Serial Number",
    "Base Board Product Name",
    "Base Board Manufacturer",
    "Chassis Serial Number",
    "Chassis Manufacturer",
    "Chassis Manufacture",
    "Serial Number",
    "SerialNumber",
    "Asset Tag",
    "Asset-1234567890",
    // Counting placeholders.
    "0123456789",
    "123456789",
    "1234567890",
    "9876543210",
    "12345678",
    "ATN12345678901234567",
    "BSN12345678901234567",
    "SSN12345678901234567",
    // Memory modules, numbered by socket.
    "SerNum#",
    "PartNum#",
    "Manufacturer#",
    "AssetTagNum#",
    "ModulePartNumber#",
    "ModuleSerialNumber#",
};

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool Matches(std::string_view text, std::string_view filler) {
  size_t t = 0;
  for (const char f : filler) {
    if (f == '#') {
      const size_t start = t;
      while (t < text.size() && IsDigit(text[t])) ++t;
      if (t == start) return false;
    } else {
      if (t == text.size() || Lower(text[t]) != Lower(f)) return false;
      ++t;
    }
  }
  return t == text.size();
}

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool IsFillerText(std::string_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c == '0'; }))
    return true;
  return std::any_of(std::begin(kFillerTexts), std::end(kFillerTexts),
                     [&](std::string_view filler) { return Matches(text, filler); });
}

}  // namespace brask::inventory
