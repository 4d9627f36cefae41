/*
 * Resolves the ANSI code page from one process-wide override, or from the system while that is
 * empty, and supplies ASCII-only conversions that give one output unit per input unit.
 */
#include "platform/CodePage.h"

#include <optional>

#include "platform/SystemTextSettings.h"

namespace brask::platform {

namespace {
// Set only by ScopedAnsiCodePage; the program runs on one thread.
std::optional<unsigned>& OverrideCodePage() {
  static std::optional<unsigned> codePage;
  return codePage;
}
}  // namespace

namespace detail {

std::u16string WidenAsciiOnly(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) {
    // Where char is signed, byte E9h would be negative and pass the ASCII test without this cast.
    const auto b = static_cast<unsigned char>(c);
    out.push_back(b < 0x80 ? static_cast<char16_t>(b) : u'\uFFFD');
  }
  return out;
}

std::string NarrowAsciiOnly(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

}  // namespace detail

unsigned AnsiCodePage() {
  if (const auto& forced = OverrideCodePage()) return *forced;
  return detail::SystemAnsiCodePage();
}

// The old state is read before it is overwritten; the 0 in previous_ means nothing unless
// hadPrevious_ is true. Nested scopes must end in reverse order.
ScopedAnsiCodePage::ScopedAnsiCodePage(unsigned codePage)
    : previous_(OverrideCodePage().value_or(0)), hadPrevious_(OverrideCodePage().has_value()) {
  OverrideCodePage() = codePage;
}

ScopedAnsiCodePage::~ScopedAnsiCodePage() {
  if (hadPrevious_)
    OverrideCodePage() = previous_;
  else
    OverrideCodePage().reset();
}

}  // namespace brask::platform
