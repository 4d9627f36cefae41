// The BIOS ROM size of the BIOS structure (type 0).
#include "smbios/BitHelpers.h"
#include "smbios/StructuresSystem.h"

namespace brask::smbios {
namespace {

constexpr uint64_t kKB = 1024;
constexpr uint64_t kMB = 1024 * kKB;
constexpr uint64_t kGB = 1024 * kMB;

// A ROM size byte of FFh says the size stands in the extended WORD (16 MB or more).
constexpr uint8_t kRomSizeInExtendedField = 0xFF;

}  // namespace

std::optional<uint64_t> TBiosInformation::BiosRomSizeBytes() const {
  const uint8_t size = RAWBiosInformation.Byte(0x09);
  if (size == kRomSizeInExtendedField && RAWBiosInformation.Has(0x18, 2))
    return ExtendedBiosRomSizeBytes();
  return (size + uint64_t{1}) * 64 * kKB;
}

std::optional<uint64_t> TBiosInformation::ExtendedBiosRomSizeBytes() const {
  if (!RAWBiosInformation.Has(0x18, 2)) return std::nullopt;
  const uint16_t word = RAWBiosInformation.Word(0x18);
  const uint64_t count = ExtractBits(word, 13, 0);
  switch (ExtractBits(word, 15, 14)) {
    case 0:
      return count * kMB;
    case 1:
      return count * kGB;
    default:  // reserved units
      return std::nullopt;
  }
}

}  // namespace brask::smbios
