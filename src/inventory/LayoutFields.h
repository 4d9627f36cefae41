#pragma once
// Fields of a structure read by their names in the layouts of src/smbios/fields, each with the
// layout's own rule (FFh or FFFFh handing over to a wider field, size units and markers), so the
// inventory formats read every field the way `brask json` reads it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "smbios/RawStructure.h"

namespace brask::inventory {

// A number, code, bit set or quantity: none when the structure is too short for the field or
// its rule says the value is unknown. The name must be one of the type's layout (else throws
// std::logic_error: a misspelt name is a fault of ours).
std::optional<uint64_t> FieldValue(const smbios::TRawStructure& s, std::string_view name);

// The text of a coded field (the decoders' texts, as UTF-8); none when the field is absent.
std::optional<std::string> FieldCodeText(const smbios::TRawStructure& s, std::string_view name);

// The raw 16 bytes of a UUID field; none when the structure is too short.
std::optional<std::array<uint8_t, 16>> FieldUuid(const smbios::TRawStructure& s,
                                                 std::string_view name);

}  // namespace brask::inventory
