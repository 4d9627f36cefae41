#pragma once
// The machine's facts as the document's members "computer", "operating_system", "disks" and
// "network_adapters". A fact the system did not give is left out, never written as null or 0.
#include "inventory/JsonWriter.h"
#include "machine/MachineFacts.h"

namespace brask::inventory {

// Writes the four members (keys and values) into the open top-level object; "computer" and
// "operating_system" only when their source was read.
void WriteMachineFacts(JsonWriter& out, const machine::MachineFacts& facts);

}  // namespace brask::inventory
