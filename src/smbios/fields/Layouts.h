#pragma once
// The layout tables, one function per group of structure types; each gives the fields of a type
// of its group and nothing for any other type.
#include <cstdint>
#include <span>

#include "smbios/fields/FieldLayout.h"

namespace brask::smbios::fields {

std::span<const Field> SystemFields(uint8_t type);           // 0, 1, 2, 3, 11, 12, 13, 14
std::span<const Field> ProcessorFields(uint8_t type);        // 4, 7
std::span<const Field> MemoryFields(uint8_t type);           // 5, 6, 16, 17, 19, 20
std::span<const Field> SlotPortBatteryFields(uint8_t type);  // 8, 9, 22
std::span<const Field> DeviceFields(uint8_t type);           // 10, 21, 26, 27, 28, 29

}  // namespace brask::smbios::fields
