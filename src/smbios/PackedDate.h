#pragma once
// A calendar date as decoded from a packed SMBIOS date word.
#include <cstdint>

namespace brask::smbios {

struct TDateValue {
  int32_t Year = 0;
  int32_t Month = 0;
  int32_t Day = 0;

  // Days since 30 December 1899 (the OLE Automation date); meaningful for dates EncodeDate
  // accepts.
  int32_t OleDays() const;
  friend bool operator==(const TDateValue&, const TDateValue&) = default;
};

// The date of the given day; throws base::Error("Invalid argument to date encode") unless the
// year is 1..9999, the month 1..12 and the day exists in that month (Gregorian calendar).
TDateValue EncodeDate(int32_t year, int32_t month, int32_t day);

}  // namespace brask::smbios
