// Code pages on Windows: GetACP and the system's own conversions, with one correction on the
// way in: bytes a code page does not define become U+FFFD, as on every other platform, instead
// of the stand-in characters Windows fills its tables' holes with.
#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "base/Utf.h"
#include "platform/CodePage.h"
#include "platform/SystemTextSettings.h"

namespace brask::platform {

namespace {

using detail::NarrowAsciiOnly;
using detail::WidenAsciiOnly;

constexpr char16_t kReplacement = 0xFFFD;
constexpr unsigned kCodePageAscii = 20127;

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// ISO 8859 defines 80h-9Fh as the C1 controls; the Windows 125x and OEM tables do not, and
// Windows maps those holes to the C1 control of the same number.
bool DefinesC1Controls(unsigned codePage) {
  return codePage >= 28591 && codePage <= 28605;
}

// `flags` 0 or MB_ERR_INVALID_CHARS; empty with ok false when the system refused.
std::u16string Widen(unsigned codePage, DWORD flags, std::string_view text, bool& ok) {
  ok = true;
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = ::MultiByteToWideChar(codePage, flags, text.data(), size, nullptr, 0);
  if (length <= 0) {
    ok = false;
    return {};
  }
  std::u16string out(static_cast<size_t>(length), u'\0');
  ::MultiByteToWideChar(codePage, flags, text.data(), size, reinterpret_cast<wchar_t*>(out.data()),
                        length);
  return out;
}

std::u16string WidenSingleByte(unsigned codePage, std::string_view text) {
  bool ok = false;
  std::u16string out = Widen(codePage, 0, text, ok);
  if (!ok || out.size() != text.size()) return WidenAsciiOnly(text);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) continue;
    // US-ASCII has no high half (Windows strips the top bit); elsewhere a hole of the table.
    if (codePage == kCodePageAscii || (out[i] == b && b < 0xA0 && !DefinesC1Controls(codePage)))
      out[i] = kReplacement;
  }
  return out;
}

// Double-byte code pages: character by character once the whole text was refused, so that one
// bad sequence costs one U+FFFD and not the rest of the text.
std::u16string WidenDoubleByte(unsigned codePage, std::string_view text) {
  bool ok = false;
  std::u16string out = Widen(codePage, MB_ERR_INVALID_CHARS, text, ok);
  if (ok) return out;
  out.clear();
  for (size_t i = 0; i < text.size();) {
    const size_t length =
        ::IsDBCSLeadByteEx(codePage, static_cast<BYTE>(text[i])) && i + 1 < text.size() ? 2 : 1;
    const std::u16string one = Widen(codePage, MB_ERR_INVALID_CHARS, text.substr(i, length), ok);
    if (ok) {
      out += one;
      i += length;
    } else {
      out.push_back(kReplacement);
      ++i;
    }
  }
  return out;
}

}  // namespace

unsigned detail::SystemAnsiCodePage() {
  return ::GetACP();
}

std::u16string MultiByteToWide(unsigned codePage, std::string_view text) {
  if (codePage == kCodePageUtf8) return base::Utf8ToUtf16(text);
  if (IsAscii(text)) return std::u16string(text.begin(), text.end());
  CPINFO info;
  if (!::GetCPInfo(codePage, &info)) return WidenAsciiOnly(text);
  return info.MaxCharSize == 1 ? WidenSingleByte(codePage, text) : WidenDoubleByte(codePage, text);
}

std::string WideToMultiByte(unsigned codePage, std::u16string_view text) {
  if (text.empty()) return {};
  // The system's default conversion: best-fit characters, else the code page's default one.
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int size = static_cast<int>(text.size());
  const int length = ::WideCharToMultiByte(codePage, 0, wide, size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return NarrowAsciiOnly(text);
  std::string out(static_cast<size_t>(length), '\0');
  ::WideCharToMultiByte(codePage, 0, wide, size, out.data(), length, nullptr, nullptr);
  return out;
}

}  // namespace brask::platform
