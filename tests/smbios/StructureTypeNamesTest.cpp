// Structure type names at the edges of what DSP0134 assigns.
#include <gtest/gtest.h>

#include "smbios/StructureTypeNames.h"

namespace brask::smbios {
namespace {

TEST(StructureTypeNames, AtTheEdgesOfTheAssignedNumbers) {
  // 46 and 47 straddle the start of the unnamed gap, 125 and 126 its end, 127 and 128 the start of
  // the OEM range.
  const std::pair<int, const char*> cases[] = {
      {0, "BIOS Information"}, {4, "Processor Information"},
      {17, "Memory Device"},   {42, "Management Controller Host Interface"},
      {43, "TPM Device"},      {46, "String Property"},
      {47, "Unknown"},         {125, "Unknown"},
      {126, "Inactive"},       {127, "End-of-Table"},
      {128, "OEM-specific"},   {255, "OEM-specific"},
  };
  // Held as int so a failure prints digits; a uint8_t would stream as a character.
  for (const auto& [type, name] : cases)
    EXPECT_EQ(StructureTypeName(static_cast<uint8_t>(type)), name) << type;
}

}  // namespace
}  // namespace brask::smbios
