#pragma once
// Linux only: how a locale's code set name becomes a Windows code page number.
#include <string_view>

namespace brask::platform::os_linux {

// nl_langinfo(CODESET) names, compared without case, '-' or '_'. A code set without a known
// number counts as US-ASCII (20127), so that only its ASCII part is trusted.
unsigned CodePageOfCodeSet(std::string_view codeSet);

}  // namespace brask::platform::os_linux
