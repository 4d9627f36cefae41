#include "machine/PnpIds.h"

#include <algorithm>

namespace brask::machine {

extern const PnpIdName kPnpIds[];
extern const size_t kPnpIdCount;

std::span<const PnpIdName> PnpIds() {
  return {kPnpIds, kPnpIdCount};
}

std::optional<std::string_view> PnpMakerName(std::string_view id) {
  const auto ids = PnpIds();
  const auto found = std::lower_bound(
      ids.begin(), ids.end(), id, [](const PnpIdName& e, std::string_view v) { return e.id < v; });
  if (found == ids.end() || found->id != id) return std::nullopt;
  return found->name;
}

}  // namespace brask::machine
