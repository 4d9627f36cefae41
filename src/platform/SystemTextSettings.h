#pragma once
// What each operating system supplies to CodePage.cpp and Locale.cpp: the values in force when
// no test has put others in place. Implemented in linux/ and windows/.
#include <string>
#include <string_view>

#include "platform/Locale.h"

namespace brask::platform::detail {

// The system's ANSI code page (Linux: the code set of the user's locale).
unsigned SystemAnsiCodePage();
// The user's decimal and thousands separators as the system gives them now (Locale.cpp asks
// once and keeps them).
NumberSeparators ReadSystemNumberSeparators();

// The conversions used where the system has no converter at hand: bytes outside ASCII become
// U+FFFD on the way in, characters outside ASCII become '?' on the way out.
std::u16string WidenAsciiOnly(std::string_view text);
std::string NarrowAsciiOnly(std::u16string_view text);

}  // namespace brask::platform::detail
