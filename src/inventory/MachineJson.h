#pragma once
// The machine's facts as the document's members "computer", "operating_system", "disks",
// "network_adapters", "disk_health", "disk_health_needs_administrator", "batteries", "displays"
// and "firmware_security", and the Windows 11 verdict as "windows11_readiness". A fact the
// system did not give is left out, never written as null or 0.
#include "inventory/JsonWriter.h"
#include "machine/MachineFacts.h"
#include "readiness/Windows11Readiness.h"

namespace brask::inventory {

// Writes the facts' members (keys and values) into the open top-level object; "computer",
// "operating_system" and "firmware_security" only when their source was read.
void WriteMachineFacts(JsonWriter& out, const machine::MachineFacts& facts);

// Writes "windows11_readiness" into the open top-level object.
void WriteWindows11Readiness(JsonWriter& out, const readiness::Readiness& readiness);

}  // namespace brask::inventory
