#pragma once
// Makers' names by the three-letter PNP id that EDIDs (and ACPI) name them with, from hwdata's
// list (PnpIdsTable.cpp, made by make-pnp-ids.py).
#include <optional>
#include <string_view>
#include <vector>

namespace brask::machine {

struct PnpIdName {
  std::string_view id;
  std::string_view name;  // UTF-8
};

// The whole list, sorted by id.
std::vector<PnpIdName> PnpIds();

// The maker's name for the id ("SAM" -> "Samsung Electric Company"); none for an id the list
// does not have.
std::optional<std::string_view> PnpMakerName(std::string_view id);

}  // namespace brask::machine
