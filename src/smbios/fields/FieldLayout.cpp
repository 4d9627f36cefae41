#include "smbios/fields/FieldLayout.h"

#include "smbios/fields/Layouts.h"

namespace brask::smbios::fields {

std::span<const Field> FieldsOf(uint8_t type) {
  for (const auto group :
       {&SystemFields, &ProcessorFields, &MemoryFields, &SlotPortBatteryFields, &DeviceFields})
    if (const auto fields = group(type); !fields.empty()) return fields;
  return {};
}

}  // namespace brask::smbios::fields
