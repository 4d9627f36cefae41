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

unsigned AnsiCodePage() {
  if (const auto& forced = OverrideCodePage()) return *forced;
  return detail::SystemAnsiCodePage();
}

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
