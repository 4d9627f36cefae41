#pragma once
// UTF-8 <-> UTF-16 at the program's boundaries (messages, console, file names). Ill-formed
// input never throws: each maximal subpart of an ill-formed UTF-8 sequence, and each lone
// surrogate, becomes one U+FFFD, as iconv and Python count them.
#include <string>
#include <string_view>

namespace brask::base {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// ASCII-only case folding for names compared the way WMI compares them.
bool EqualsIgnoreAsciiCase(std::u16string_view a, std::u16string_view b);

}  // namespace brask::base
