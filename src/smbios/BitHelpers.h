#pragma once
// Bit helpers used by the decoders. Bit numbers outside 0..31 touch nothing.
#include <cstdint>

namespace brask::smbios {

constexpr bool IsBitSet(uint32_t value, int bit) {
  return bit >= 0 && bit < 32 && ((value >> bit) & 1u) != 0;
}

constexpr uint32_t ChangeBit(uint32_t value, int bit, bool state) {
  if (bit < 0 || bit >= 32) return value;
  const uint32_t mask = 1u << bit;
  return state ? (value | mask) : (value & ~mask);
}

// Bits low..high moved down to bit 0; 0 when high is below low.
constexpr uint32_t ExtractBits(uint32_t value, int high, int low) {
  if (high < low || low < 0 || low > 31) return 0;
  if (high > 31) high = 31;
  const int width = high - low + 1;
  const uint32_t mask = width >= 32 ? 0xFFFFFFFFu : ((1u << width) - 1u);
  return (value >> low) & mask;
}

}  // namespace brask::smbios
