#pragma once
// The machine's id in the inventory servers: derived from the machine itself, so that every copy
// of the program gives the same id on any day and nothing has to be stored on the PC.
#include <optional>
#include <string>

#include "smbios/uSmbiosReader.h"

namespace brask::inventory {

// What tells the machine apart, as the inventory model read it.
struct MachineIdentity {
  std::optional<std::string> uuid;    // SystemUuid
  std::optional<std::string> serial;  // the system's serial number, else the chassis's; no filler
  std::string product;                // the system's Product Name as the table gives it
  std::optional<std::string> name;    // --name, else the system's host name
};

// "brask-" and 16 hexadecimal digits of a hash of the id's source, then the fixed moment
// "-2000-01-01-00-00-00" that the OCS server's form requires (text-YYYY-MM-DD-hh-mm-ss). The
// source is the system UUID; else the serial number with the product name; else the computer's
// name. Throws base::Error, asking for --name, when none is known.
std::string DeviceIdOf(const MachineIdentity& identity);

// The SMBIOS system UUID as lower-case text; none when the table has none, or when it is one
// that tells no machine apart: all 00h (not present) or all FFh (not set) bytes, or a known
// placeholder that firmware of many machines carries (docs/inventory.md lists them).
std::optional<std::string> SystemUuid(const smbios::TSmbiosReader& reader);

}  // namespace brask::inventory
