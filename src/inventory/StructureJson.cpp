#include "inventory/StructureJson.h"

#include <cstdio>
#include <string>

#include "inventory/JsonText.h"
#include "smbios/StructureTypeNames.h"
#include "smbios/fields/FieldLayout.h"
#include "smbios/fields/FieldRules.h"

namespace brask::inventory {

namespace {

using fields::Field;
using fields::Kind;
using fields::Part;

// Hexadecimal pairs separated by blanks, as dmidecode shows raw bytes: "C3 06 03 00".
std::string HexBytes(const TRawStructure& s, size_t offset, size_t count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(count * 3);
  for (size_t i = 0; i < count && s.Has(offset + i, 1); ++i) {
    if (i != 0) text += ' ';
    const uint8_t b = s.Byte(offset + i);
    text += kDigits[b >> 4];
    text += kDigits[b & 0x0F];
  }
  return text;
}

Json OptionalNumber(const std::optional<uint64_t>& value) {
  return value ? Json(*value) : Json(nullptr);
}

// The string set in order, up to the empty string that ends it.
Json AllStrings(const TRawStructure& s) {
  Json strings = Json::array();
  for (int32_t n = 1;; ++n) {
    const std::string text = s.StringByNumber(n);
    if (text.empty()) break;
    strings.push_back(AnsiText(text));
  }
  return strings;
}

Json PackedJson(const TRawStructure& s, const Field& f, uint64_t value) {
  Json out = Json::object();
  out["value"] = value;
  for (const Part& part : f.parts) {
    const int bits = part.high - part.low + 1;
    const uint64_t v = (value >> part.low) & ((uint64_t{1} << bits) - 1);
    switch (part.as) {
      case Part::As::Number:
        out[part.name] = v + part.add;
        break;
      case Part::As::Flag:
        out[part.name] = v != 0;
        break;
      case Part::As::Text:
        out[part.name] = {{"value", v}, {"text", DecoderText(part.text(s, v))}};
        break;
    }
  }
  return out;
}

Json FlagsJson(const Field& f, uint64_t value) {
  Json names = Json::array();
  for (size_t bit = 0; bit < f.bits.size() && bit < 64; ++bit)
    if (((value >> bit) & 1) != 0 && !f.bits[bit].empty())
      names.push_back(DecoderText(f.bits[bit]));
  return names;
}

Json DateJson(const TRawStructure& s, uint64_t value) {
  Json out = Json::object();
  out["value"] = value;
  if (const auto date = fields::SbdsManufactureDate(s)) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(date->Year),
                  static_cast<int>(date->Month), static_cast<int>(date->Day));
    out["date"] = text;
  } else {
    out["date"] = nullptr;
  }
  return out;
}

Json FieldsJson(const TRawStructure& s, std::span<const Field> layout, size_t base, size_t limit,
                TableVersion version);

// A list or group of records: present when it starts inside the structure; its elements are
// those that lie inside the structure.
Json ListJson(const TRawStructure& s, const Field& f, size_t at, TableVersion version) {
  Json list = Json::array();
  const size_t count = f.count(s);
  if (f.kind == Kind::HandleList) {
    for (size_t i = 0; i < count && s.Has(at + 2 * i, 2); ++i) list.push_back(s.Word(at + 2 * i));
    return list;
  }
  const size_t stride = f.stride(s);
  if (stride == 0) return list;
  for (size_t i = 0; i < count; ++i) {
    const size_t start = at + i * stride;
    if (!s.Has(start, 1)) break;
    list.push_back(FieldsJson(s, f.items, start, stride, version));
  }
  return list;
}

// The value of one field at `at`, or null Json when the field is absent.
std::optional<Json> FieldJson(const TRawStructure& s, const Field& f, size_t at,
                              TableVersion version) {
  if (f.kind == Kind::HandleList || f.kind == Kind::Records) {
    if (s.IsNull() || at > s.Length()) return std::nullopt;
    return ListJson(s, f, at, version);
  }
  const auto value = fields::Read(s, at, f.width);
  if (!value && f.kind != Kind::Uuid) return std::nullopt;
  switch (f.kind) {
    case Kind::Number:
    case Kind::Handle:
      return Json(*value);
    case Kind::String:
      return Json(AnsiText(s.StringByNumber(static_cast<int32_t>(*value))));
    case Kind::Coded:
      return Json{{"value", *value}, {"text", DecoderText(f.text(s, *value))}};
    case Kind::Flags:
      return FlagsJson(f, *value);
    case Kind::Amount:
      return OptionalNumber(f.amount(s));
    case Kind::Packed:
      return PackedJson(s, f, *value);
    case Kind::Uuid: {
      if (!s.Has(at, 16)) return std::nullopt;
      // From SMBIOS 2.6 on the first three fields are stored little-endian.
      const bool little = version.major > 2 || (version.major == 2 && version.minor >= 6);
      return Json(fields::UuidText(s.Bytes<16>(at), little));
    }
    case Kind::HexBytes:
      return Json(HexBytes(s, at, f.width));
    case Kind::SbdsDate:
      return DateJson(s, *value);
    case Kind::Volts:
      return Json{{"value", *value}, {"volts", fields::ProcessorVoltage(s)}};
    case Kind::Strings: {
      Json strings = Json::array();
      for (uint64_t n = 1; n <= *value; ++n)
        strings.push_back(AnsiText(s.StringByNumber(static_cast<int32_t>(n))));
      return strings;
    }
    case Kind::HandleList:
    case Kind::Records:
      break;
  }
  return std::nullopt;
}

// The fields of `layout` at offsets from `base`; within a record (limit > 0) only those that
// also lie inside the record's `limit` bytes.
Json FieldsJson(const TRawStructure& s, std::span<const Field> layout, size_t base, size_t limit,
                TableVersion version) {
  Json out = Json::object();
  for (const Field& f : layout) {
    if (limit != 0 && f.offset + f.width > limit) continue;
    if (auto value = FieldJson(s, f, base + f.At(s), version)) out[f.name] = std::move(*value);
  }
  return out;
}

}  // namespace

Json StructureJson(const TRawStructure& s, TableVersion version) {
  Json out = Json::object();
  out["handle"] = s.Handle();
  out["type"] = s.Type();
  out["type_name"] = std::string(StructureTypeName(s.Type()));
  out["length"] = s.Length();
  const auto layout = fields::FieldsOf(s.Type());
  if (!layout.empty()) {
    out["fields"] = FieldsJson(s, layout, 0, 0, version);
  } else {
    out["bytes"] = HexBytes(s, 0, s.Length());
    out["strings"] = AllStrings(s);
  }
  return out;
}

}  // namespace brask::inventory
