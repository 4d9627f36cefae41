/*
 * Creates WMI locators through one process-wide factory slot, falling back to the system's locator
 * while it is empty.
 */
#include "platform/Wmi.h"

namespace brask::platform {

namespace {
WmiLocatorFactory& Override() {
  static WmiLocatorFactory factory;
  return factory;
}
}  // namespace

std::unique_ptr<WmiLocator> CreateWmiLocator() {
  if (Override()) return Override()();
  return CreateSystemWmiLocator();
}

ScopedWmiLocator::ScopedWmiLocator(WmiLocatorFactory factory) : previous_(std::move(Override())) {
  Override() = std::move(factory);
}

// Nested overrides must end in reverse order of creation, or an outdated factory returns.
ScopedWmiLocator::~ScopedWmiLocator() {
  Override() = std::move(previous_);
}

}  // namespace brask::platform
