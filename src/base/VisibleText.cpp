#include "base/VisibleText.h"

#include <cstdint>
#include <cstdio>

namespace brask::base {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `bytes` and its code point;
// 0 when the first byte starts none.
size_t SequenceAt(std::string_view bytes, char32_t& code) {
  const auto byte = [&bytes](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  const uint8_t lead = byte(0);
  size_t length = 0;
  char32_t lowest = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, lowest = 0x10000;
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// Characters that print nothing of their own but change how the text around them shows.
bool HidesOrReorders(char32_t code) {
  return (code >= 0x80 && code <= 0x9F) ||      // C1 controls (CSI and the like)
         code == 0xAD || code == 0x061C ||      // soft hyphen, Arabic letter mark
         (code >= 0x200B && code <= 0x200F) ||  // zero widths, direction marks
         (code >= 0x2028 && code <= 0x202E) ||  // line and paragraph separators, embeddings
         (code >= 0x2060 && code <= 0x206F) ||  // word joiner, isolates, invisible operators
         code == 0xFEFF ||                      // byte-order mark
         (code >= 0xFFF9 && code <= 0xFFFB) ||  // interlinear annotations
         (code >= 0xFDD0 && code <= 0xFDEF) ||  // noncharacters, which no text may hold
         (code & 0xFFFE) == 0xFFFE;
}

std::string Escape(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string VisibleText(std::string_view bytes, size_t maxCharacters) {
  std::string shown;
  size_t characters = 0;
  size_t at = 0;
  while (at < bytes.size()) {
    if (characters == maxCharacters) {
      shown += "\u2026 (" + std::to_string(bytes.size()) + " bytes in all)";
      break;
    }
    ++characters;
    char32_t code = 0;
    const size_t length = SequenceAt(bytes.substr(at), code);
    if (length == 0) {
      shown += Escape("\\x%02X", static_cast<uint8_t>(bytes[at]));
      ++at;
      continue;
    }
    if (code == 0)
      shown += "\\0";
    else if (code == '\t')
      shown += "\\t";
    else if (code == '\n')
      shown += "\\n";
    else if (code == '\r')
      shown += "\\r";
    else if (code < 0x20 || code == 0x7F)
      shown += Escape("\\x%02X", static_cast<unsigned>(code));
    else if (HidesOrReorders(code))
      shown += Escape("\\u{%04X}", static_cast<unsigned>(code));
    else
      shown.append(bytes.substr(at, length));
    at += length;
  }
  return shown;
}

std::string QuotedVisible(std::string_view bytes, size_t maxCharacters) {
  std::string quoted(1, '"');  // appended: g++ 12 -O3 warns wrongly about "\"" + string
  quoted += VisibleText(bytes, maxCharacters);
  quoted += '"';
  return quoted;
}

}  // namespace brask::base
