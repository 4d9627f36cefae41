/*
 * Maps a type number to its class's layout by a macro-generated switch; two classes sharing a
 * kType would not compile.
 */
#include "smbios/fields/FieldLayout.h"

#include "smbios/fields/Layouts.h"

namespace brask::smbios::fields {

std::span<const Field> FieldsOf(uint8_t type) {
  switch (type) {
#define BRASK_LAYOUT_CASE(Class, ...)      \
  case static_cast<uint8_t>(Class::kType): \
    return LayoutOf<Class>();
    BRASK_DECODED_STRUCTURES(BRASK_LAYOUT_CASE)
#undef BRASK_LAYOUT_CASE
    default:
      return {};
  }
}

}  // namespace brask::smbios::fields
