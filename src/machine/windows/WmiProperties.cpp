/*
 * Turns loosely typed WMI values into optional text, numbers, flags and sizes, so that the readers
 * need not look at the variant themselves. Number falls back on Text for digits sent as a string,
 * and Bytes builds on Number. Left is separate: it turns a shared deadline into the bound for the
 * next query.
 */
#include "machine/windows/WmiProperties.h"

#include <algorithm>

#include "base/Utf.h"

namespace brask::machine::os_windows {

using platform::WmiObject;
using platform::WmiValue;

namespace {

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\0';
}

}  // namespace

std::optional<std::string> Text(const WmiObject& object, std::u16string_view name) {
  if (!object.Has(name)) return std::nullopt;
  const WmiValue value = object.Get(name);
  if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
  const auto* text = std::get_if<std::u16string>(&value);
  if (text == nullptr) return std::nullopt;
  std::u16string_view view(*text);
  while (!view.empty() && IsBlank(view.front())) view.remove_prefix(1);
  while (!view.empty() && IsBlank(view.back())) view.remove_suffix(1);
  // Text of nothing but blanks counts as absent, which lets callers try a fallback property.
  if (view.empty()) return std::nullopt;
  return base::Utf16ToUtf8(view);
}

std::optional<int64_t> Number(const WmiObject& object, std::u16string_view name) {
  if (!object.Has(name)) return std::nullopt;
  const WmiValue value = object.Get(name);
  if (const auto* number = std::get_if<int64_t>(&value)) return *number;
  if (const auto text = Text(object, name)) {
    int64_t parsed = 0;
    for (const char c : *text) {
      // Tested before multiplying, so parsed * 10 + 9 cannot overflow; the few values from
      // 9223372036854775800 up to INT64_MAX are refused as well. A sign, a point or an inner space
      // gives none: "-5" is no number here, while " 42 " arrives trimmed and gives 42.
      if (c < '0' || c > '9' || parsed > (INT64_MAX - 9) / 10) return std::nullopt;
      parsed = parsed * 10 + (c - '0');
    }
    return parsed;
  }
  return std::nullopt;
}

std::optional<bool> Flag(const WmiObject& object, std::u16string_view name) {
  const WmiValue value = object.Has(name) ? object.Get(name) : WmiValue{};
  // Only an integer value counts; a flag sent as text gives none, not false.
  if (const auto* number = std::get_if<int64_t>(&value)) return *number != 0;
  return std::nullopt;
}

std::optional<uint64_t> Bytes(const WmiObject& object, std::u16string_view name) {
  const auto size = Number(object, name);
  // A negative number would become a huge size in the unsigned cast.
  if (!size || *size <= 0) return std::nullopt;
  return static_cast<uint64_t>(*size);
}

std::chrono::milliseconds Left(std::chrono::steady_clock::time_point deadline) {
  // Rounded up, so 0.4 ms left gives 1 ms rather than 0; a deadline already past gives 0.
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return std::max(left, std::chrono::milliseconds(0));
}

}  // namespace brask::machine::os_windows
