#include "machine/linux/AtaPassThrough.h"

#include <algorithm>

namespace brask::machine::os_linux {

namespace {

constexpr uint8_t kAtaPassThrough16 = 0x85;
constexpr uint8_t kSmartCommand = 0xB0;
constexpr uint8_t kSmartLbaMid = 0x4F, kSmartLbaHigh = 0xC2;

}  // namespace

std::array<uint8_t, 16> SmartCommandBlock(uint8_t feature) {
  std::array<uint8_t, 16> cdb{};
  cdb[0] = kAtaPassThrough16;
  if (feature == kSmartReturnStatus) {
    cdb[1] = 3 << 1;  // protocol: non-data
    cdb[2] = 0x20;    // CK_COND: the registers come back in the sense data
  } else {
    cdb[1] = 4 << 1;  // protocol: PIO data-in
    cdb[2] = 0x0E;    // T_DIR from the device, BYTE_BLOCK, T_LENGTH in the count field
    cdb[6] = 1;       // one sector
    cdb[8] = 1;       // LBA low, as libata's own SMART ioctl sends it
  }
  cdb[4] = feature;
  cdb[10] = kSmartLbaMid;
  cdb[12] = kSmartLbaHigh;
  cdb[14] = kSmartCommand;
  return cdb;
}

std::optional<AtaRegisters> ReturnedRegisters(std::span<const uint8_t> sense) {
  if (sense.empty()) return std::nullopt;
  const uint8_t format = sense[0] & 0x7F;
  if (format == 0x72 || format == 0x73) {
    // Descriptor format: descriptors from byte 8, as many bytes as byte 7 says.
    if (sense.size() < 8) return std::nullopt;
    const size_t end = std::min<size_t>(sense.size(), size_t{8} + sense[7]);
    for (size_t at = 8; at + 2 <= end; at += size_t{2} + sense[at + 1]) {
      if (sense[at] != 0x09) continue;  // ATA Status Return
      if (sense[at + 1] < 12 || at + 14 > end) return std::nullopt;
      const auto d = sense.subspan(at, 14);
      return AtaRegisters{d[3], d[5], d[7], d[9], d[11], d[12], d[13]};
    }
    return std::nullopt;
  }
  if (format == 0x70 || format == 0x71) {
    // Fixed format: error, status, device and count in the information bytes, LBA in the
    // command-specific ones.
    if (sense.size() < 12) return std::nullopt;
    return AtaRegisters{sense[3], sense[6], sense[9], sense[10], sense[11], sense[5], sense[4]};
  }
  return std::nullopt;
}

std::optional<bool> SmartStatusFromRegisters(const AtaRegisters& registers) {
  if (registers.lbaMid == 0x4F && registers.lbaHigh == 0xC2) return true;
  if (registers.lbaMid == 0xF4 && registers.lbaHigh == 0x2C) return false;
  return std::nullopt;
}

}  // namespace brask::machine::os_linux
