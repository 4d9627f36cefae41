/*
 * Turns one raw structure into a JSON object by walking a table of field descriptions.
 * WriteStructure writes the header and looks up the layout for the type; Fields goes through that
 * layout, Present drops what the structure is too short to hold, and Value chooses the JSON shape
 * by the field's kind. For nested records Value calls List, which calls Fields again. All of them
 * append to the same writer in document order, so a Key must be followed by its one value before
 * the next Key.
 */
#include "inventory/StructureJson.h"

#include <cstdio>
#include <string>

#include "inventory/JsonText.h"
#include "smbios/StructureTypeNames.h"
#include "smbios/fields/FieldLayout.h"
#include "smbios/fields/FieldRules.h"

namespace brask::inventory {

namespace {

using smbios::fields::Field;
using smbios::fields::Kind;
using smbios::fields::Part;

// Hexadecimal pairs separated by blanks, as dmidecode shows raw bytes: "C3 06 03 00".
std::string HexBytes(const smbios::TRawStructure& s, size_t offset, size_t count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(count * 3);
  // Stops at the first byte the structure does not have, so the text can hold fewer than `count`
  // pairs.
  for (size_t i = 0; i < count && s.Has(offset + i, 1); ++i) {
    if (i != 0) text += ' ';
    const uint8_t b = s.Byte(offset + i);
    // High half first: 0xC3 gives index 12, 'C', then index 3, '3'.
    text += kDigits[b >> 4];
    text += kDigits[b & 0x0F];
  }
  return text;
}

void Coded(JsonWriter& out, uint64_t value, const std::string& text) {
  out.BeginObject();
  out.Key("value");
  out.Number(value);
  out.Key("text");
  out.String(DecoderText(text));
  out.EndObject();
}

// The string set in order, up to the empty string that ends it.
void AllStrings(JsonWriter& out, const smbios::TRawStructure& s) {
  out.BeginArray();
  // String numbers start at 1. The loop has no count to go by: the first empty result is its only
  // end.
  for (int32_t n = 1;; ++n) {
    const std::string text = s.StringByNumber(n);
    if (text.empty()) break;
    out.String(AnsiText(text));
  }
  out.EndArray();
}

// Splits one number into named bit ranges, written beside the whole value. `low` and `high` are
// both inclusive: a part with low 4 and high 7 of 0xA5 is 4 bits wide and gives 0xA5 >> 4 & 0xF =
// 10.
void Packed(JsonWriter& out, const smbios::TRawStructure& s, const Field& f, uint64_t value) {
  out.BeginObject();
  out.Key("value");
  out.Number(value);
  for (const Part& part : f.parts) {
    const int bits = part.high - part.low + 1;
    const uint64_t v = (value >> part.low) & ((uint64_t{1} << bits) - 1);
    out.Key(part.name);
    switch (part.as) {
      case Part::As::Number:
        // `add` is applied after masking, for counts stored with an offset: stored 0 with add 1 is
        // written as 1.
        out.Number(v + part.add);
        break;
      case Part::As::Flag:
        out.Bool(v != 0);
        break;
      case Part::As::Text:
        Coded(out, v, part.text(s, v));
        break;
    }
  }
  out.EndObject();
}

// A bit's position is its index in f.bits, so 0x05 gives the names at 0 and 2. Set bits with an
// empty name, or beyond the list, are left out; the bound of 64 keeps the shift within the value's
// width.
void Flags(JsonWriter& out, const Field& f, uint64_t value) {
  out.BeginArray();
  for (size_t bit = 0; bit < f.bits.size() && bit < 64; ++bit)
    if (((value >> bit) & 1) != 0 && !f.bits[bit].empty()) out.String(DecoderText(f.bits[bit]));
  out.EndArray();
}

void Date(JsonWriter& out, const smbios::TRawStructure& s, uint64_t value) {
  out.BeginObject();
  out.Key("value");
  out.Number(value);
  out.Key("date");
  // The date is decoded from the structure, not from `value`; without one the raw number still
  // stands beside a null.
  if (const auto date = smbios::fields::SbdsManufactureDate(s)) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(date->Year),
                  static_cast<int>(date->Month), static_cast<int>(date->Day));
    out.String(text);
  } else {
    out.Null();
  }
  out.EndObject();
}

// Declared ahead because List and Fields call each other.
void Fields(JsonWriter& out, const smbios::TRawStructure& s, std::span<const Field> layout,
            size_t base, size_t limit, TableVersion version);

// A list or group of records: its elements are those that lie inside the structure.
void List(JsonWriter& out, const smbios::TRawStructure& s, const Field& f, size_t at,
          TableVersion version) {
  out.BeginArray();
  // The count may promise more elements than the structure holds, so both loops also check the
  // bytes.
  const size_t count = f.count(s);
  if (f.kind == Kind::HandleList) {
    for (size_t i = 0; i < count && s.Has(at + 2 * i, 2); ++i) out.Number(s.Word(at + 2 * i));
  } else if (const size_t stride = f.stride(s); stride != 0) {
    // Only a record's first byte must exist: one cut off by the structure's end is still written,
    // with the fields that fit.
    for (size_t i = 0; i < count && s.Has(at + i * stride, 1); ++i)
      Fields(out, s, f.items, at + i * stride, stride, version);
  }
  out.EndArray();
}

// Whether the field at `at` is there: wholly inside the Length; a list when it starts there.
bool Present(const smbios::TRawStructure& s, const Field& f, size_t at) {
  // `<=` lets a list that starts exactly at the end through, so it appears as an empty array.
  if (f.kind == Kind::HandleList || f.kind == Kind::Records) return !s.IsNull() && at <= s.Length();
  return s.Has(at, f.width);
}

void Value(JsonWriter& out, const smbios::TRawStructure& s, const Field& f, size_t at,
           TableVersion version) {
  if (f.kind == Kind::HandleList || f.kind == Kind::Records) return List(out, s, f, at, version);
  if (f.kind == Kind::Uuid)
    return out.String(
        smbios::fields::UuidCanonicalText(s.Bytes<16>(at), version.major, version.minor));
  // HexBytes and Reading do not use this number; they go back to the bytes at `at`.
  const uint64_t value = smbios::fields::Read(s, at, f.width).value_or(0);
  switch (f.kind) {
    case Kind::Number:
    case Kind::Handle:
      return out.Number(value);
    case Kind::String:
      return out.String(AnsiText(s.StringByNumber(static_cast<int32_t>(value))));
    case Kind::Coded:
      return Coded(out, value, f.text(s, value));
    case Kind::Flags:
      return Flags(out, f, value);
    case Kind::Amount:
      if (const auto amount = f.amount(s)) return out.Number(*amount);
      return out.Null();
    case Kind::Packed:
      return Packed(out, s, f, value);
    case Kind::HexBytes:
      return out.String(HexBytes(s, at, f.width));
    case Kind::SbdsDate:
      return Date(out, s, value);
    case Kind::Volts:
      out.BeginObject();
      out.Key("value");
      out.Number(value);
      out.Key("volts");
      out.Double(smbios::fields::ProcessorVoltage(s));
      return out.EndObject();
    case Kind::Reading:
      if (const auto reading = smbios::fields::ProbeReading(s, at)) return out.Signed(*reading);
      return out.Null();
    // Here the value is a count: 3 writes strings 1, 2 and 3, empty ones included.
    case Kind::Strings:
      out.BeginArray();
      for (uint64_t n = 1; n <= value; ++n)
        out.String(AnsiText(s.StringByNumber(static_cast<int32_t>(n))));
      return out.EndArray();
    case Kind::Uuid:
    case Kind::HandleList:
    case Kind::Records:
      break;
  }
}

// The fields of `layout` at offsets from `base`; within a record (limit > 0) only those that
// also lie inside the record's `limit` bytes.
void Fields(JsonWriter& out, const smbios::TRawStructure& s, std::span<const Field> layout,
            size_t base, size_t limit, TableVersion version) {
  out.BeginObject();
  for (const Field& f : layout) {
    // With a stride of 4, a one-byte field at offset 4 is skipped (4 + 1 > 4), as it would read
    // the next record's first byte.
    if (limit != 0 && f.offset + f.width > limit) continue;
    const size_t at = base + f.At(s);
    // A field that is not there gets no key at all, whereas null marks one that is there but
    // yields no value.
    if (!Present(s, f, at)) continue;
    out.Key(f.name);
    Value(out, s, f, at, version);
  }
  out.EndObject();
}

}  // namespace

void WriteStructure(JsonWriter& out, const smbios::TRawStructure& s, TableVersion version) {
  out.BeginObject();
  out.Key("handle");
  out.Number(s.Handle());
  out.Key("type");
  out.Number(s.Type());
  out.Key("type_name");
  out.String(smbios::StructureTypeName(s.Type()));
  out.Key("length");
  out.Number(s.Length());
  const auto layout = smbios::fields::FieldsOf(s.Type());
  if (!layout.empty()) {
    out.Key("fields");
    Fields(out, s, layout, 0, 0, version);
  } else {
    out.Key("bytes");
    // Counted from offset 0, so the header's own bytes are included.
    out.String(HexBytes(s, 0, s.Length()));
    out.Key("strings");
    AllStrings(out, s);
  }
  out.EndObject();
}

}  // namespace brask::inventory
