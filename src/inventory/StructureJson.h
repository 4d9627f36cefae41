#pragma once
// One structure of the table as a JSON object: its header, then either the fields of its type's
// layout that lie inside its Length, or (for a type without a layout) its formatted bytes and
// its strings.
#include <nlohmann/json.hpp>

#include "smbios/RawStructure.h"

namespace brask::inventory {

using Json = nlohmann::ordered_json;

struct TableVersion {
  uint8_t major = 0;
  uint8_t minor = 0;
};

Json StructureJson(const TRawStructure& s, TableVersion version);

}  // namespace brask::inventory
