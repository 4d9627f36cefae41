// Every fixed field of every JSON layout reads the bytes at the offset it declares: what the
// document shows for it follows the bytes under that offset, and stays put when every other byte
// of the structure changes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>

#include "inventory/StructureJson.h"
#include "smbios/DecodedStructures.h"
#include "smbios/fields/FieldLayout.h"
#include "smbios/uSmbiosReader.h"

namespace brask::test {
namespace {

using nlohmann::json;
using smbios::fields::Field;
using smbios::fields::Kind;

// Fields whose rule reads another declared field on purpose: the family byte and Processor
// Family 2 decide the family's text together.
const std::set<std::pair<int, std::string>> kReadTogether = {
    {4, "processor_family"},
    {4, "processor_family_2"},
    // Design Capacity is multiplied by Design Capacity Multiplier.
    {22, "design_capacity"},
};

// The fields of a layout that stand at a fixed offset (lists and the fields after a list move
// with its length).
bool Fixed(const Field& f) {
  return f.shift == nullptr && f.kind != Kind::HandleList && f.kind != Kind::Records;
}

size_t FixedEnd(std::span<const Field> layout) {
  size_t end = 4;
  for (const Field& f : layout)
    if (Fixed(f)) end = std::max<size_t>(end, f.offset + f.width);
  return end;
}

// A structure of `type`: formatted area of `length` bytes from `bytes` (header set here), then
// two strings, so that string numbers 1 and 2 name different texts.
std::vector<uint8_t> Table(uint8_t type, std::vector<uint8_t> bytes) {
  bytes[0] = type;
  bytes[1] = static_cast<uint8_t>(bytes.size());
  bytes[2] = 0x34;
  bytes[3] = 0x12;
  for (const char* s : {"one", "two"}) {
    bytes.insert(bytes.end(), s, s + 3);
    bytes.push_back(0);
  }
  bytes.push_back(0);
  return bytes;
}

// The document's value of the field, without the raw "value" of a code or a packed field: what
// is left is what the field's rule made of the bytes.
json FieldValue(uint8_t type, const std::vector<uint8_t>& bytes, const char* name) {
  const std::vector<uint8_t> table = Table(type, bytes);
  const smbios::TRawStructure s(table, 0);
  inventory::JsonWriter out(false, 256);
  inventory::WriteStructure(out, s, {3, 6});
  json value = json::parse(out.Take()).at("fields").at(name);
  if (value.is_object()) value.erase("value");
  return value;
}

struct TypeAndLayout {
  uint8_t type;
  std::span<const Field> layout;
};

std::vector<TypeAndLayout> EveryLayout() {
  std::vector<TypeAndLayout> all;
#define BRASK_LAYOUT(Class, ...)                             \
  all.push_back({static_cast<uint8_t>(smbios::Class::kType), \
                 smbios::fields::FieldsOf(static_cast<uint8_t>(smbios::Class::kType))});
  BRASK_DECODED_STRUCTURES(BRASK_LAYOUT)
#undef BRASK_LAYOUT
  return all;
}

TEST(LayoutOffsets, EveryFieldFollowsTheBytesAtItsOffsetAndNoOthers) {
  for (const auto& [type, layout] : EveryLayout()) {
    ASSERT_FALSE(layout.empty()) << "type " << int{type};
    const size_t length = FixedEnd(layout);
    for (const Field& f : layout) {
      if (!Fixed(f)) continue;
      SCOPED_TRACE("type " + std::to_string(type) + " " + f.name);
      // The field's bytes 01h and then 02h, all others 0: the value must change with them.
      std::vector<uint8_t> ones(length, 0), twos(length, 0);
      for (size_t i = 0; i < f.width; ++i) {
        ones[f.offset + i] = 0x01;
        twos[f.offset + i] = 0x02;
      }
      const json one = FieldValue(type, ones, f.name);
      EXPECT_NE(one, FieldValue(type, twos, f.name)) << "does not follow its bytes: " << one;

      if (kReadTogether.count({type, f.name})) continue;
      // Every other byte 5Ah: the value must stay what the field's own bytes make of it.
      std::vector<uint8_t> others(length, 0x5A);
      for (size_t i = 0; i < f.width; ++i) others[f.offset + i] = 0x01;
      EXPECT_EQ(FieldValue(type, others, f.name), one) << "reads bytes outside its offset";
    }
  }
}

}  // namespace
}  // namespace brask::test
