#pragma once
// The number and text formats of the report lines. Results are ASCII unless they are UTF-16.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "smbios/CacheTypes.h"
#include "smbios/PackedDate.h"

namespace brask::report {

// Eight '0'/'1' characters, bit 7 first.
std::string ByteToBits(uint8_t value);
// Member names of the set in ascending order, joined by "," without blanks.
std::string SetToText(smbios::TCacheSRAMTypes set);

// "%d".
std::string Dec(int64_t value);
std::string Dec(uint64_t value);
inline std::string Dec(int32_t value) {
  return Dec(static_cast<int64_t>(value));
}
inline std::string Dec(uint32_t value) {
  return Dec(static_cast<uint64_t>(value));
}
// "%x" / "%.4x": upper-case hexadecimal with at least `minDigits` digits.
std::string Hex(uint64_t value, int minDigits = 1);
// "%n": two decimals and grouped thousands, with the user's separators.
std::u16string FormatN(double value);

// The 16 bytes of a UUID as stored, two upper-case digits each, nothing between them (not the
// dashed UUID text of the JSON document).
std::string UuidBytesHex(const std::array<uint8_t, 16>& bytes);
// "dd-mm-yyyy".
std::string DateText(const smbios::TDateValue& date);

// Version gate: the version text is not smaller than `literal`, compared as text by UTF-16
// code units (so "2.10" is below "2.4").
bool VersionAtLeast(std::u16string_view version, std::u16string_view literal);

}  // namespace brask::report
