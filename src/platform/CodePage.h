#pragma once
// The system's ANSI code page and the conversions at the edge between 8-bit and UTF-16 text.
//
// Windows: GetACP, MultiByteToWideChar / WideCharToMultiByte.
// Linux: the code set of the user's locale (after setlocale(LC_ALL, "")), converted with iconv;
// UTF-8 counts as code page 65001.
#include <string>
#include <string_view>

namespace brask::platform {

inline constexpr unsigned kCodePageUtf8 = 65001;

// The ANSI code page in force (or the one a test put in place).
unsigned AnsiCodePage();

// 8-bit text of a code page widened to UTF-16. Bytes that are not valid in that code page
// become U+FFFD; this never throws and never drops the rest of the text.
std::u16string MultiByteToWide(unsigned codePage, std::string_view text);
// UTF-16 to a code page by the system's default conversion: a character the code page cannot
// hold becomes the system's best-fit or default replacement character.
std::string WideToMultiByte(unsigned codePage, std::u16string_view text);

// SMBIOS strings: from the ANSI code page.
inline std::u16string AnsiToWide(std::string_view text) {
  return MultiByteToWide(AnsiCodePage(), text);
}
inline std::string WideToAnsi(std::u16string_view text) {
  return WideToMultiByte(AnsiCodePage(), text);
}
// The decoders' fixed texts are stored in code page 1250 ("®" is AEh).
inline std::u16string Cp1250ToWide(std::string_view text) {
  return MultiByteToWide(1250, text);
}

// Puts another ANSI code page in force for as long as the object lives (tests).
class ScopedAnsiCodePage {
 public:
  explicit ScopedAnsiCodePage(unsigned codePage);
  ~ScopedAnsiCodePage();
  ScopedAnsiCodePage(const ScopedAnsiCodePage&) = delete;
  ScopedAnsiCodePage& operator=(const ScopedAnsiCodePage&) = delete;

 private:
  unsigned previous_;
  bool hadPrevious_;
};

}  // namespace brask::platform
