/*
 * Turns numbers, sets, dates and UUID bytes into the text that the report's sections put after
 * their labels. The functions keep no state and can be called in any order. Integers get the same
 * digits for every user; FormatN alone asks the platform for the user's separators, which is why
 * it returns UTF-16. UuidBytesHex relies on the zero padding of Hex to keep its length fixed.
 */
#include "report/ReportFormat.h"

#include <charconv>
#include <cstdio>

#include "platform/Locale.h"

namespace brask::report {

std::string ByteToBits(uint8_t value) {
  std::string bits(8, '0');
  // The mask starts at bit 7 and moves right, so 05h gives "00000101".
  for (int i = 0; i < 8; ++i)
    if (value & (0x80 >> i)) bits[i] = '1';
  return bits;
}

std::string SetToText(smbios::TCacheSRAMTypes set) {
  std::string text;
  // The loop index is used both as the enum value and as the index of its name, so the names must
  // stand in enum order.
  for (size_t member = 0; member < smbios::CacheSRAMTypeNames.size(); ++member) {
    if (!set.Contains(static_cast<smbios::TCacheSRAMType>(member))) continue;
    if (!text.empty()) text += ',';
    text += smbios::CacheSRAMTypeNames[member];
  }
  return text;
}

std::string Dec(int64_t value) {
  // The longest value, the lowest int64_t, takes 20 characters, so the conversion cannot run out
  // of room.
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string Dec(uint64_t value) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string Hex(uint64_t value, int minDigits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  char buffer[16];
  int n = 0;
  // The body runs at least once, so 0 gives "0". Digits come lowest first and are copied back in
  // reverse: 1Ah with four digits stores 'A', '1', then yields "00" and "1A".
  do {
    buffer[n++] = kDigits[value & 0xF];
    value >>= 4;
  } while (value != 0);
  std::string text(minDigits > n ? static_cast<size_t>(minDigits - n) : 0, '0');
  while (n > 0) text.push_back(buffer[--n]);
  return text;
}

std::u16string FormatN(double value) {
  char buffer[400];  // a double printed in full with two decimals fits
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  const std::string_view digits(buffer, result.ptr);
  const size_t dot = digits.find('.');
  if (dot == std::string_view::npos)  // nan or inf: nothing to group
    return std::u16string(digits.begin(), digits.end());

  const auto separators = platform::UserNumberSeparators();
  // The sign is set aside so that it does not count as a digit; otherwise -123 would get a
  // separator right after the minus.
  const size_t sign = digits[0] == '-' ? 1 : 0;
  std::u16string text(digits.begin(), digits.begin() + sign);
  const std::string_view whole = digits.substr(sign, dot - sign);
  for (size_t i = 0; i < whole.size(); ++i) {
    // A separator goes where a multiple of three digits is left: 1234567 gets one before the 2 and
    // one before the 5. The test for i > 0 keeps 123456 from starting with one.
    if (i > 0 && (whole.size() - i) % 3 == 0) text += separators.thousands;
    text.push_back(static_cast<char16_t>(whole[i]));
  }
  text += separators.decimal;
  for (char c : digits.substr(dot + 1)) text.push_back(static_cast<char16_t>(c));
  return text;
}

std::string UuidBytesHex(const std::array<uint8_t, 16>& bytes) {
  std::string text;
  text.reserve(32);
  for (uint8_t b : bytes) text += Hex(b, 2);
  return text;
}

// Day and month are padded to two digits: 5 March 2010 gives "05-03-2010".
std::string DateText(const smbios::TDateValue& date) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", static_cast<int>(date.Day),
                static_cast<int>(date.Month), static_cast<int>(date.Year));
  return buffer;
}

// An empty version is below any literal that is not empty, so its gates stay shut.
bool VersionAtLeast(std::u16string_view version, std::u16string_view literal) {
  return version.compare(literal) >= 0;
}

}  // namespace brask::report
