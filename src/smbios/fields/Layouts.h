#pragma once
// The layout of each decoded structure type (DecodedStructures.h): LayoutOf<Class>, defined in
// the Layouts*.cpp file of its group. A listed type without a layout does not link.
#include <span>

#include "smbios/DecodedStructures.h"
#include "smbios/StructuresDevices.h"
#include "smbios/StructuresMemory.h"
#include "smbios/StructuresProcessor.h"
#include "smbios/StructuresSlotPortBattery.h"
#include "smbios/StructuresSystem.h"
#include "smbios/fields/FieldLayout.h"

namespace brask::smbios::fields {

template <typename T>
std::span<const Field> LayoutOf();

#define BRASK_DECLARE_LAYOUT(Class, ...) \
  template <>                            \
  std::span<const Field> LayoutOf<Class>();
BRASK_DECODED_STRUCTURES(BRASK_DECLARE_LAYOUT)
#undef BRASK_DECLARE_LAYOUT

}  // namespace brask::smbios::fields
