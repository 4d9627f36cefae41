#pragma once
// The machine's id in the inventory servers: derived from the machine itself, so that every copy
// of the program gives the same id on any day and nothing has to be stored on the PC.
#include <optional>
#include <string>

#include "inventory/MachineInventory.h"

namespace brask::inventory {

// "brask-" and 16 hexadecimal digits of a hash of the id's source, then the fixed moment
// "-2000-01-01-00-00-00" that the OCS server's form requires (text-YYYY-MM-DD-hh-mm-ss). The
// source is the SMBIOS system UUID unless it is all 00h or all FFh bytes; else the system's
// serial number with its product name (a blank or filler serial does not count); else the
// computer's name (--name, or the system's host name). Throws base::Error when none is known.
std::string InventoryDeviceId(const MachineInventory& machine);

// The SMBIOS system UUID as lower-case text; none when the table has none or it is all 00h
// (not present) or all FFh (not set) bytes.
std::optional<std::string> SystemUuid(const smbios::TSmbiosReader& reader);

}  // namespace brask::inventory
