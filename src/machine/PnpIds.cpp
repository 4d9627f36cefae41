/*
 * Finds makers' names in packed constant arrays, cutting views out of them by index and copying no
 * text. The binary search relies on the ids being sorted.
 */
#include "machine/PnpIds.h"

#include "machine/PnpIdsTable.h"

namespace brask::machine {
namespace {

std::string_view IdAt(size_t index) {
  return {kPnpIdLetters + 3 * index, 3};
}

// A name starts where the one before it ends: with ends 5 and 12, name 1 is the 7 bytes from 5.
std::string_view NameAt(size_t index) {
  const uint32_t start = index == 0 ? 0 : kPnpNameEnds[index - 1];
  return {kPnpNames + start, kPnpNameEnds[index] - start};
}

}  // namespace

std::vector<PnpIdName> PnpIds() {
  std::vector<PnpIdName> ids;
  ids.reserve(kPnpIdCount);
  for (size_t i = 0; i < kPnpIdCount; ++i) ids.push_back({IdAt(i), NameAt(i)});
  return ids;
}

std::optional<std::string_view> PnpMakerName(std::string_view id) {
  if (id.size() != 3) return std::nullopt;
  size_t low = 0, high = kPnpIdCount;  // the id, if listed, is at an index in [low, high)
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (IdAt(middle) < id)
      low = middle + 1;
    else
      high = middle;
  }
  if (low == kPnpIdCount || IdAt(low) != id) return std::nullopt;
  return NameAt(low);
}

}  // namespace brask::machine
