#pragma once
// The user's number separators, as they stand when first asked for (program start).
//
// Windows: GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL / LOCALE_STHOUSAND).
// Linux: localeconv() of the C library's locale after setlocale(LC_ALL, "").
#include <string>

namespace brask::platform {

struct NumberSeparators {
  std::u16string decimal = u".";
  std::u16string thousands = u",";  // may be empty, or a no-break space
};

NumberSeparators UserNumberSeparators();

// Puts other separators in force for as long as the object lives (tests).
class ScopedNumberSeparators {
 public:
  explicit ScopedNumberSeparators(NumberSeparators separators);
  ~ScopedNumberSeparators();
  ScopedNumberSeparators(const ScopedNumberSeparators&) = delete;
  ScopedNumberSeparators& operator=(const ScopedNumberSeparators&) = delete;

 private:
  NumberSeparators previous_;
  bool hadPrevious_;
};

}  // namespace brask::platform
