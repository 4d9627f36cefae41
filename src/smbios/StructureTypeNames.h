#pragma once
// The names DSP0134 gives the structure types.
#include <cstdint>
#include <string_view>

namespace brask {

// "Memory Device" for 17, "Inactive" for 126, "OEM-specific" for 128 to 255, "Unknown" for a
// type DSP0134 has not assigned.
std::string_view StructureTypeName(uint8_t type);

}  // namespace brask
