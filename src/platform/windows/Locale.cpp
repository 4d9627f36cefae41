// The user's separators on Windows: the regional settings of the user's default locale.
#include <windows.h>

#include "platform/SystemTextSettings.h"

namespace brask::platform::detail {

namespace {

// Empty when the system has no value (the thousands separator may be empty anyway).
std::u16string LocaleText(LCTYPE type) {
  wchar_t buffer[16] = {};
  const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 16);
  if (length <= 1) return {};
  return std::u16string(reinterpret_cast<const char16_t*>(buffer), static_cast<size_t>(length - 1));
}

}  // namespace

NumberSeparators ReadSystemNumberSeparators() {
  NumberSeparators out;
  if (std::u16string decimal = LocaleText(LOCALE_SDECIMAL); !decimal.empty()) out.decimal = decimal;
  out.thousands = LocaleText(LOCALE_STHOUSAND);
  return out;
}

}  // namespace brask::platform::detail
