#pragma once
// 8-bit texts of the table as UTF-8 for the document: SMBIOS strings are widened from the ANSI
// code page, the decoders' texts from code page 1250, each through the program's converters.
#include <string>
#include <string_view>

namespace brask::inventory {

std::string AnsiText(std::string_view text);
std::string DecoderText(std::string_view text);

}  // namespace brask::inventory
