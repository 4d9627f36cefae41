#pragma once
// The names DSP0134 gives the SMBIOS structure types, for lists and messages.
#include <cstdint>
#include <string_view>

namespace brask::smbios {

// "BIOS Information" for 0 ... "String Property" for 46, "Inactive" for 126, "End-of-Table" for
// 127, "OEM-specific" for 128-255, and "Unknown" for the numbers DSP0134 has not assigned.
std::string_view StructureTypeName(uint8_t type);

}  // namespace brask::smbios
