#pragma once
// Declared layouts of SMBIOS structures: which fields a structure type has, where each lies and
// how its bytes read. Names are DSP0134's field names in snake_case. The layouts only describe;
// every byte is read through TRawStructure, so a field that does not lie wholly inside the
// structure's Length is absent and is never read as 0.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "smbios/RawStructure.h"

namespace brask::smbios::fields {

enum class Kind : uint8_t {
  Number,      // an unsigned little-endian number of `width` bytes
  String,      // a BYTE string number: the string it names ("" for none)
  Handle,      // a WORD naming another structure by its handle
  Coded,       // a code: its value and the text that `text` gives for it
  Flags,       // a bit set: the names of the bits that are set
  Amount,      // a quantity worked out by `amount` (bytes, counts, speeds); may be unknown
  Packed,      // parts packed into one value, each named in `parts`
  Uuid,        // 16 bytes as the text of a UUID
  HexBytes,    // raw bytes as hexadecimal pairs (Processor ID)
  SbdsDate,    // the packed SBDS manufacture date
  Volts,       // the processor's voltage byte
  Strings,     // strings 1 to n, n in the BYTE of the field
  HandleList,  // WORD handles, as many as `count` says
  Records,     // a group of `items` repeated `count` times, `stride` bytes apart
  Reading,     // a probe's signed WORD reading; 8000h says it is unknown
};

// Text of a code. Decoders that read the structure themselves ignore `value`; lookups by code
// ignore `s`.
using TextOf = std::string (*)(const TRawStructure& s, uint64_t value);
// A quantity that a rule works out from the structure; none when it is unknown.
using AmountOf = std::optional<uint64_t> (*)(const TRawStructure& s);
// A count or distance that depends on other fields of the structure.
using SizeOf = size_t (*)(const TRawStructure& s);

// One part of a packed value: bits `high` to `low`.
struct Part {
  enum class As : uint8_t { Number, Flag, Text };
  const char* name;
  uint8_t high;
  uint8_t low;
  As as = As::Number;
  TextOf text = nullptr;  // As::Text: the text of the part's value
  uint8_t add = 0;        // As::Number: added to the bits (a level stored as level - 1)
};

struct Field {
  const char* name;
  uint8_t offset;
  uint8_t width;
  Kind kind;
  TextOf text = nullptr;                     // Coded
  std::span<const std::string_view> bits{};  // Flags: name of bit n; empty for a reserved bit
  AmountOf amount = nullptr;                 // Amount
  std::span<const Part> parts{};             // Packed
  SizeOf count = nullptr;                    // HandleList, Records
  SizeOf stride = nullptr;                   // Records
  std::span<const Field> items{};            // Records: offsets from each record's start;
                                             // their texts are lookups by code
  SizeOf shift = nullptr;                    // fields after a variable-length group: added offset

  // Where the field starts in its structure.
  size_t At(const TRawStructure& s) const { return offset + (shift ? shift(s) : 0); }
};

// Short forms that keep the tables readable.
constexpr Field Number(const char* name, uint8_t offset, uint8_t width) {
  return {.name = name, .offset = offset, .width = width, .kind = Kind::Number};
}
constexpr Field String(const char* name, uint8_t offset) {
  return {.name = name, .offset = offset, .width = 1, .kind = Kind::String};
}
constexpr Field Handle(const char* name, uint8_t offset) {
  return {.name = name, .offset = offset, .width = 2, .kind = Kind::Handle};
}
constexpr Field Coded(const char* name, uint8_t offset, uint8_t width, TextOf text) {
  return {.name = name, .offset = offset, .width = width, .kind = Kind::Coded, .text = text};
}
constexpr Field Flags(const char* name, uint8_t offset, uint8_t width,
                      std::span<const std::string_view> bits) {
  return {.name = name, .offset = offset, .width = width, .kind = Kind::Flags, .bits = bits};
}
constexpr Field Amount(const char* name, uint8_t offset, uint8_t width, AmountOf amount) {
  return {.name = name, .offset = offset, .width = width, .kind = Kind::Amount, .amount = amount};
}
constexpr Field Packed(const char* name, uint8_t offset, uint8_t width,
                       std::span<const Part> parts) {
  return {.name = name, .offset = offset, .width = width, .kind = Kind::Packed, .parts = parts};
}
constexpr Field Of(Kind kind, const char* name, uint8_t offset, uint8_t width) {
  return {.name = name, .offset = offset, .width = width, .kind = kind};
}
constexpr Field After(Field field, SizeOf shift) {
  field.shift = shift;
  return field;
}

// The fields of a structure type in offset order (the header's Type, Length and Handle are not
// listed); empty for a type that has no structure class here.
std::span<const Field> FieldsOf(uint8_t type);

}  // namespace brask::smbios::fields
