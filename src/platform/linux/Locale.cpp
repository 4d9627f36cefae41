// The user's separators on Linux: localeconv() of the C library's locale, which the program
// sets from the environment with setlocale(LC_ALL, "") at start.
#include <clocale>

#include "platform/CodePage.h"
#include "platform/SystemTextSettings.h"

namespace brask::platform::detail {

NumberSeparators ReadSystemNumberSeparators() {
  const std::lconv* conv = std::localeconv();
  NumberSeparators out;
  // The strings are in the locale's code set (pl_PL.UTF-8 groups with a no-break space).
  const unsigned codePage = SystemAnsiCodePage();
  if (conv != nullptr && conv->decimal_point != nullptr && *conv->decimal_point != '\0')
    out.decimal = MultiByteToWide(codePage, conv->decimal_point);
  out.thousands = conv != nullptr && conv->thousands_sep != nullptr
                      ? MultiByteToWide(codePage, conv->thousands_sep)
                      : std::u16string();
  return out;
}

}  // namespace brask::platform::detail
