#pragma once
// What each operating system supplies to CodePage.cpp and Locale.cpp: the values in force when
// no test has put others in place. Implemented in linux/ and windows/.
#include "platform/Locale.h"

namespace brask::platform::detail {

// The system's ANSI code page (Linux: the code set of the user's locale).
unsigned SystemAnsiCodePage();
// The user's decimal and thousands separators, read once and kept.
NumberSeparators SystemNumberSeparators();

}  // namespace brask::platform::detail
