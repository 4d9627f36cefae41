/*
 * Finds a field by name in the layout of the structure's type and reads it at the offset which
 * that layout gives for this particular structure. The three readers share the lookup, and each
 * checks that the structure reaches over the field before it takes any bytes.
 */
#include "inventory/LayoutFields.h"

#include <stdexcept>

#include "inventory/JsonText.h"
#include "smbios/fields/FieldLayout.h"
#include "smbios/fields/FieldRules.h"

namespace brask::inventory {

namespace {

using smbios::fields::Field;
using smbios::fields::Kind;

const Field& LayoutField(const smbios::TRawStructure& s, std::string_view name) {
  for (const Field& f : smbios::fields::FieldsOf(s.Type()))
    if (name == f.name) return f;
  // An unknown name throws, while a field that is merely absent gives nullopt in the readers; the
  // two cases must stay apart.
  throw std::logic_error("no field " + std::string(name) + " in the layout of type " +
                         std::to_string(s.Type()));
}

}  // namespace

std::optional<uint64_t> FieldValue(const smbios::TRawStructure& s, std::string_view name) {
  const Field& f = LayoutField(s, name);
  const size_t at = f.At(s);
  if (!s.Has(at, f.width)) return std::nullopt;
  // A quantity is worked out by its layout's own function, which sees the whole structure and may
  // itself return nothing.
  if (f.kind == Kind::Amount) return f.amount(s);
  return smbios::fields::Read(s, at, f.width);
}

std::optional<std::string> FieldCodeText(const smbios::TRawStructure& s, std::string_view name) {
  const Field& f = LayoutField(s, name);
  const size_t at = f.At(s);
  // A field of another kind has no text to give, so it counts as absent.
  if (f.kind != Kind::Coded || !s.Has(at, f.width)) return std::nullopt;
  return DecoderText(f.text(s, smbios::fields::Read(s, at, f.width).value_or(0)));
}

std::optional<std::array<uint8_t, 16>> FieldUuid(const smbios::TRawStructure& s,
                                                 std::string_view name) {
  const Field& f = LayoutField(s, name);
  const size_t at = f.At(s);
  if (f.kind != Kind::Uuid || !s.Has(at, 16)) return std::nullopt;
  return s.Bytes<16>(at);
}

}  // namespace brask::inventory
