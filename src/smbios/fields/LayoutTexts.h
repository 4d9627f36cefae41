#pragma once
// Helpers of the layout tables: the text of a code from a decoder of a structure class, from a
// decoder's lookup by code, or from a code table of the layouts' own.
#include <string>

#include "smbios/RawStructure.h"
#include "smbios/decoders/CodeTable.h"

namespace brask::smbios::fields {

// A decoder member of structure class T, which reads its field itself.
template <typename T, std::string (T::*Decoder)() const>
std::string Decoded(const TRawStructure& s, uint64_t) {
  T object{};
  object.Raw() = s;
  return (object.*Decoder)();
}

// A decoder's lookup by code.
template <std::string (*Lookup)(uint32_t)>
std::string ByCode(const TRawStructure&, uint64_t value) {
  return Lookup(static_cast<uint32_t>(value));
}

// A code table of the layouts (fields that no decoder reads); unlisted codes are "Unknown".
template <const auto& Rows>
std::string FromTable(const TRawStructure&, uint64_t value) {
  return decoders::LookupText(Rows, static_cast<uint32_t>(value), "Unknown");
}

}  // namespace brask::smbios::fields
