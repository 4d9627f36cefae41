#pragma once
// GLPI's native inventory format (JSON, format version 1.0): what GLPI 10 imports from its agent
// or from a file uploaded by hand. docs/inventory.md says which fact fills which member.
#include <string>

#include "inventory/MachineInventory.h"

namespace brask::inventory {

// The document, pretty-printed, UTF-8, ending with a line break.
std::string GlpiInventoryJson(const MachineInventory& machine);

}  // namespace brask::inventory
