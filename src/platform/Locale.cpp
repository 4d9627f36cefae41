#include "platform/Locale.h"

#include <optional>
#include <utility>

#include "platform/SystemTextSettings.h"

namespace brask::platform {

namespace {
// Set only by ScopedNumberSeparators; the program runs on one thread.
std::optional<NumberSeparators>& OverrideSeparators() {
  static std::optional<NumberSeparators> separators;
  return separators;
}
}  // namespace

NumberSeparators UserNumberSeparators() {
  if (const auto& forced = OverrideSeparators()) return *forced;
  // As they stand at the first question (program start); later locale changes do not move the
  // report's numbers.
  static const NumberSeparators system = detail::ReadSystemNumberSeparators();
  return system;
}

ScopedNumberSeparators::ScopedNumberSeparators(NumberSeparators separators)
    : previous_(OverrideSeparators().value_or(NumberSeparators{})),
      hadPrevious_(OverrideSeparators().has_value()) {
  OverrideSeparators() = std::move(separators);
}

ScopedNumberSeparators::~ScopedNumberSeparators() {
  if (hadPrevious_)
    OverrideSeparators() = previous_;
  else
    OverrideSeparators().reset();
}

}  // namespace brask::platform
