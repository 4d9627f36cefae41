#pragma once
// Helpers of the layout tables: a quantity from an accessor of a structure class; the text of a
// code from a decoder of a structure class, from a decoder's lookup by code, or from a code
// table of the layouts' own.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "smbios/RawStructure.h"
#include "smbios/decoders/CodeTable.h"

namespace brask::smbios::fields {

template <typename Member>
struct ClassOfMember;
template <typename Result, typename T>
struct ClassOfMember<Result (T::*)() const> {
  using Class = T;
};

// A quantity accessor of a structure class (a number, or none when unknown), times `Unit`: the
// JSON layouts read every field that the report or the label reads through the same accessor.
template <auto Member, uint64_t Unit = 1>
std::optional<uint64_t> Accessor(const TRawStructure& s) {
  typename ClassOfMember<decltype(Member)>::Class object{};
  object.Raw() = s;
  const auto value = (object.*Member)();
  if constexpr (std::is_arithmetic_v<decltype(value)>) {
    return static_cast<uint64_t>(value) * Unit;
  } else {
    if (!value) return std::nullopt;
    return static_cast<uint64_t>(*value) * Unit;
  }
}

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
