/*
 * Gives callers the system's WMI locator unless a replacement factory is set in one process-wide
 * slot, and runs queries under a single time limit.
 */
#include "platform/Wmi.h"

#include <algorithm>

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

ScopedWmiLocator::~ScopedWmiLocator() {
  // Scopes have to end in reverse order, since each puts back the factory it found.
  Override() = std::move(previous_);
}

void ForEachWmiObject(WmiLocator& locator, std::u16string_view nameSpace, std::u16string_view query,
                      std::chrono::milliseconds bound,
                      const std::function<void(const WmiObject&)>& each) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + bound;
  const auto services = locator.ConnectServer(u"localhost", nameSpace, u"", u"");
  const auto objects = services->ExecQuery(query, u"WQL", kWbemFlagForwardOnly);
  for (;;) {
    // Time spent connecting and in the callback counts too: with a bound of 500 ms and 480 used,
    // 20 remain.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    const auto object = objects->NextWithin(std::max(left, std::chrono::milliseconds(0)));
    if (!object) break;
    each(*object);
  }
}

}  // namespace brask::platform
