// The declared field layouts as data: every decoded structure type has one, and every table is
// well formed, so that a typing slip in an offset or a name shows here and not in a document.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "smbios/DecodedStructures.h"
#include "smbios/fields/FieldLayout.h"
#include "smbios/uSmbiosReader.h"

namespace brask::smbios::fields {
namespace {

void CheckLayout(const std::string& where, std::span<const Field> layout, bool inRecord) {
  static const std::regex snakeCase("[a-z][a-z0-9]*(_[a-z0-9]+)*");
  std::set<std::string> names;
  size_t end = inRecord ? 0 : 4;  // the header (Type, Length, Handle) is no field
  bool shifted = false;
  for (const Field& f : layout) {
    SCOPED_TRACE(where + " " + f.name);
    EXPECT_TRUE(std::regex_match(f.name, snakeCase));
    EXPECT_TRUE(names.insert(f.name).second) << "named twice";
    const bool list = f.kind == Kind::HandleList || f.kind == Kind::Records;
    EXPECT_EQ(list, f.count != nullptr);
    EXPECT_EQ(f.kind == Kind::Records, f.stride != nullptr && !f.items.empty());
    EXPECT_EQ(f.kind == Kind::Coded, f.text != nullptr);
    EXPECT_EQ(f.kind == Kind::Flags, !f.bits.empty());
    EXPECT_EQ(f.kind == Kind::Amount, f.amount != nullptr);
    EXPECT_EQ(f.kind == Kind::Packed, !f.parts.empty());
    if (f.kind == Kind::Flags) {
      EXPECT_LE(f.bits.size(), 8u * f.width) << "names beyond the width";
    }
    for (const Part& p : f.parts) {
      EXPECT_GE(p.high, p.low) << p.name;
      EXPECT_LT(p.high, 8 * f.width) << p.name;
      EXPECT_EQ(p.as == Part::As::Text, p.text != nullptr) << p.name;
    }
    if (f.kind == Kind::Records) CheckLayout(where + " " + f.name, f.items, true);
    // Fixed fields stand in offset order without overlapping; only a string list shares the
    // BYTE that counts it. Fields after a variable group are placed by their shift.
    if (f.shift != nullptr) {
      shifted = true;
      continue;
    }
    EXPECT_FALSE(shifted) << "a fixed field after shifted ones";
    if (f.kind == Kind::Strings) {
      EXPECT_EQ(f.offset, 0x04);
      continue;
    }
    EXPECT_GE(f.offset, end) << "overlaps the field before it";
    end = f.offset + (list ? 0 : f.width);
  }
}

TEST(FieldLayouts, TheStructureClassesHaveWellFormedLayouts) {
  std::set<int> classes;
#define BRASK_TYPE_NUMBER(Class, ...) classes.insert(static_cast<int>(Class::kType));
  BRASK_DECODED_STRUCTURES(BRASK_TYPE_NUMBER)
#undef BRASK_TYPE_NUMBER
  for (int type = 0; type < 256; ++type) {
    const auto layout = FieldsOf(static_cast<uint8_t>(type));
    EXPECT_EQ(!layout.empty(), classes.count(type) == 1) << "type " << type;
    CheckLayout("type " + std::to_string(type), layout, false);
  }
}

}  // namespace
}  // namespace brask::smbios::fields
