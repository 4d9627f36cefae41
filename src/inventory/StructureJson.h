#pragma once
// One structure of the table as a JSON object: its header, then either the fields of its type's
// layout that lie inside its Length, or (for a type without a layout) its formatted bytes and
// its strings.
#include <cstdint>

#include "inventory/JsonWriter.h"
#include "smbios/RawStructure.h"

namespace brask::inventory {

struct TableVersion {
  uint8_t major = 0;
  uint8_t minor = 0;
};

void WriteStructure(JsonWriter& out, const smbios::TRawStructure& s, TableVersion version);

}  // namespace brask::inventory
