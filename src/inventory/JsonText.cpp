#include "inventory/JsonText.h"

#include <algorithm>

#include "base/Utf.h"
#include "platform/CodePage.h"

namespace brask::inventory {

namespace {

// ASCII reads the same in every code page the converters know, so such text (nearly all of a
// table) skips the round through UTF-16.
bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string AnsiText(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  return base::Utf16ToUtf8(platform::AnsiToWide(text));
}

std::string DecoderText(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  return base::Utf16ToUtf8(platform::Cp1250ToWide(text));
}

}  // namespace brask::inventory
