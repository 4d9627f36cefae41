// Code pages on Linux: the ANSI code page is the code set of the user's locale, and the
// conversions run through iconv under the code page's iconv name.
#include <errno.h>
#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Utf.h"
#include "platform/CodePage.h"
#include "platform/SystemTextSettings.h"
#include "platform/linux/CodePage.h"

namespace brask::platform {

namespace {

using detail::NarrowAsciiOnly;
using detail::WidenAsciiOnly;

constexpr unsigned kCodePageAscii = 20127;
constexpr char16_t kReplacement = 0xFFFD;

struct CodePageName {
  unsigned codePage;
  const char* iconvName;  // as iconv_open takes it
  const char* codeSet;    // as nl_langinfo(CODESET) gives it, compared loosely
};

// Every code set here keeps ASCII at 00h-7Fh, which the conversions below rely on.
constexpr std::array kCodePages{
    CodePageName{65001, "UTF-8", "UTF-8"},
    CodePageName{kCodePageAscii, "ASCII", "ANSI_X3.4-1968"},
    CodePageName{kCodePageAscii, "ASCII", "US-ASCII"},
    CodePageName{kCodePageAscii, "ASCII", "ASCII"},
    CodePageName{437, "CP437", "CP437"},
    CodePageName{850, "CP850", "CP850"},
    CodePageName{852, "CP852", "CP852"},
    CodePageName{866, "CP866", "CP866"},
    CodePageName{874, "CP874", "CP874"},
    CodePageName{1250, "CP1250", "CP1250"},
    CodePageName{1251, "CP1251", "CP1251"},
    CodePageName{1252, "CP1252", "CP1252"},
    CodePageName{1253, "CP1253", "CP1253"},
    CodePageName{1254, "CP1254", "CP1254"},
    CodePageName{1255, "CP1255", "CP1255"},
    CodePageName{1256, "CP1256", "CP1256"},
    CodePageName{1257, "CP1257", "CP1257"},
    CodePageName{1258, "CP1258", "CP1258"},
    CodePageName{20866, "KOI8-R", "KOI8-R"},
    CodePageName{21866, "KOI8-U", "KOI8-U"},
    CodePageName{28591, "ISO-8859-1", "ISO-8859-1"},
    CodePageName{28592, "ISO-8859-2", "ISO-8859-2"},
    CodePageName{28593, "ISO-8859-3", "ISO-8859-3"},
    CodePageName{28594, "ISO-8859-4", "ISO-8859-4"},
    CodePageName{28595, "ISO-8859-5", "ISO-8859-5"},
    CodePageName{28596, "ISO-8859-6", "ISO-8859-6"},
    CodePageName{28597, "ISO-8859-7", "ISO-8859-7"},
    CodePageName{28598, "ISO-8859-8", "ISO-8859-8"},
    CodePageName{28599, "ISO-8859-9", "ISO-8859-9"},
    CodePageName{28603, "ISO-8859-13", "ISO-8859-13"},
    CodePageName{28605, "ISO-8859-15", "ISO-8859-15"},
    CodePageName{936, "GBK", "GBK"},
    CodePageName{950, "BIG5", "BIG5"},
    CodePageName{20932, "EUC-JP", "EUC-JP"},
    CodePageName{51949, "EUC-KR", "EUC-KR"},
    CodePageName{54936, "GB18030", "GB18030"},
};

// "utf8", "UTF-8" and "utf_8" name the same code set.
std::string Loose(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != '-' && c != '_')
      out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return out;
}

const char* IconvName(unsigned codePage) {
  for (const auto& entry : kCodePages)
    if (entry.codePage == codePage) return entry.iconvName;
  return nullptr;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

class Iconv {
 public:
  Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(handle_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return handle_; }

 private:
  iconv_t handle_;
};

std::u16string WidenWithIconv(const char* name, std::string_view text) {
  Iconv cd("UTF-16LE", name);
  if (!cd.ok()) return WidenAsciiOnly(text);
  std::u16string out;
  out.reserve(text.size());
  std::string in(text);
  char* inPtr = in.data();
  size_t inLeft = in.size();
  std::array<char, 512> buffer;
  auto flush = [&](const char* end) {
    for (const char* p = buffer.data(); p + 1 < end; p += 2)
      out.push_back(static_cast<char16_t>(static_cast<unsigned char>(p[0]) |
                                          (static_cast<unsigned char>(p[1]) << 8)));
  };
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    const size_t result = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
    flush(outPtr);
    if (result != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ: a byte the code set does not define; EINVAL: a sequence cut off at the end.
    out.push_back(kReplacement);
    if (errno == EINVAL) break;
    ++inPtr;
    --inLeft;
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
  }
  return out;
}

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c < 0xDC00;
}
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c < 0xE000;
}

std::string NarrowWithIconv(const char* name, std::u16string_view text) {
  Iconv cd(name, "UTF-16LE");
  if (!cd.ok()) return NarrowAsciiOnly(text);
  std::string in;
  in.reserve(text.size() * 2);
  for (char16_t c : text) {
    in.push_back(static_cast<char>(c & 0xFF));
    in.push_back(static_cast<char>(c >> 8));
  }
  std::string out;
  out.reserve(text.size());
  char* inPtr = in.data();
  size_t inLeft = in.size();
  std::array<char, 512> buffer;
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    const size_t result = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer.data(), outPtr);
    if (result != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // A character the code page cannot hold (or a lone surrogate): one '?' for the character.
    out.push_back('?');
    if (inLeft < 2) break;
    const size_t unit = (in.size() - inLeft) / 2;
    const bool pair =
        unit + 1 < text.size() && IsHighSurrogate(text[unit]) && IsLowSurrogate(text[unit + 1]);
    const size_t skip = std::min(inLeft, pair ? size_t{4} : size_t{2});
    inPtr += skip;
    inLeft -= skip;
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
  }
  // Close any shift sequence a stateful code set left open.
  char* outPtr = buffer.data();
  size_t outLeft = buffer.size();
  iconv(cd.get(), nullptr, nullptr, &outPtr, &outLeft);
  out.append(buffer.data(), outPtr);
  return out;
}

}  // namespace

unsigned os_linux::CodePageOfCodeSet(std::string_view codeSet) {
  const std::string wanted = Loose(codeSet);
  for (const auto& entry : kCodePages)
    if (Loose(entry.codeSet) == wanted) return entry.codePage;
  // A code set we have no number for: read only its ASCII part rather than guess.
  return kCodePageAscii;
}

unsigned detail::SystemAnsiCodePage() {
  // Taken once: the locale is set at program start and not changed afterwards. The C and POSIX
  // locales report ANSI_X3.4-1968, which counts as US-ASCII (20127): bytes above 7Fh are not
  // defined there and show as U+FFFD instead of being guessed in some Western code page.
  static const unsigned codePage = os_linux::CodePageOfCodeSet(nl_langinfo(CODESET));
  return codePage;
}

std::u16string MultiByteToWide(unsigned codePage, std::string_view text) {
  if (codePage == kCodePageUtf8) return base::Utf8ToUtf16(text);
  // Every known code page keeps ASCII as it is, and report lines are nearly always ASCII.
  if (IsAscii(text)) return std::u16string(text.begin(), text.end());
  const char* name = IconvName(codePage);
  return name != nullptr ? WidenWithIconv(name, text) : WidenAsciiOnly(text);
}

std::string WideToMultiByte(unsigned codePage, std::u16string_view text) {
  if (codePage == kCodePageUtf8) return base::Utf16ToUtf8(text);
  if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; }))
    return std::string(text.begin(), text.end());
  const char* name = IconvName(codePage);
  return name != nullptr ? NarrowWithIconv(name, text) : NarrowAsciiOnly(text);
}

}  // namespace brask::platform
