#pragma once
// Little-endian numbers at a position of a byte buffer whose bounds the caller has checked:
// the entry points and the dump header.
#include <cstddef>
#include <cstdint>
#include <span>

namespace brask::smbios {

inline uint16_t Le16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

inline uint32_t Le32(std::span<const uint8_t> b, size_t at) {
  return Le16(b, at) | (static_cast<uint32_t>(Le16(b, at + 2)) << 16);
}

inline uint64_t Le64(std::span<const uint8_t> b, size_t at) {
  return Le32(b, at) | (static_cast<uint64_t>(Le32(b, at + 4)) << 32);
}

}  // namespace brask::smbios
