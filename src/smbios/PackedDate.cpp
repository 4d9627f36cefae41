#include "smbios/PackedDate.h"

#include <chrono>

#include "base/Error.h"

namespace brask::smbios {

namespace {

std::chrono::year_month_day ToCalendar(const TDateValue& date) {
  return std::chrono::year{date.Year} / std::chrono::month{static_cast<unsigned>(date.Month)} /
         std::chrono::day{static_cast<unsigned>(date.Day)};
}

}  // namespace

int32_t TDateValue::OleDays() const {
  using namespace std::chrono;
  constexpr sys_days kOleEpoch = year{1899} / December / 30;
  return static_cast<int32_t>((sys_days{ToCalendar(*this)} - kOleEpoch).count());
}

TDateValue EncodeDate(int32_t year, int32_t month, int32_t day) {
  const bool inRange = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                       day <= 31;  // std::chrono::day holds no more than a byte
  const TDateValue date{year, month, day};
  // year_month_day::ok() knows the month lengths and the Gregorian leap years.
  if (!inRange || !ToCalendar(date).ok()) throw base::Error("Invalid argument to date encode");
  return date;
}

}  // namespace brask::smbios
