#pragma once
// OCS Inventory NG's agent inventory (XML): REQUEST with DEVICEID, QUERY INVENTORY and CONTENT,
// as the OCS server takes it. docs/inventory.md says which fact fills which element.
#include <string>

#include "inventory/MachineInventory.h"

namespace brask::inventory {

// The document, UTF-8 with its XML declaration, indented, ending with a line break.
std::string OcsInventoryXml(const MachineInventory& machine);

}  // namespace brask::inventory
