#pragma once
// SMART commands as SCSI ATA PASS-THROUGH (16) through the kernel's SG_IO, which takes a timeout
// of its own: libata (and a SATA bridge that passes ATA on) runs them on the drive, and a drive
// that does not answer in time has its command aborted by the kernel.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace brask::machine::os_linux {

// The SMART features the reader sends.
inline constexpr uint8_t kSmartReadData = 0xD0, kSmartReadThresholds = 0xD1,
                         kSmartReturnStatus = 0xDA;

// The command block of a SMART command: READ DATA and READ THRESHOLDS bring one 512-byte sector
// (PIO data-in); RETURN STATUS brings none and asks for the registers back (CK_COND).
std::array<uint8_t, 16> SmartCommandBlock(uint8_t feature);

// The ATA registers of a command's answer as the sense data returns them (descriptor format with
// the ATA Status Return descriptor, or fixed format): none when the sense data holds none.
struct AtaRegisters {
  uint8_t error = 0, count = 0, lbaLow = 0, lbaMid = 0, lbaHigh = 0, device = 0, status = 0;
};
std::optional<AtaRegisters> ReturnedRegisters(std::span<const uint8_t> sense);

// SMART RETURN STATUS's verdict from the registers: 4Fh C2h in LBA mid and high while the drive
// passes, F4h 2Ch once a threshold is exceeded; none for anything else.
std::optional<bool> SmartStatusFromRegisters(const AtaRegisters& registers);

}  // namespace brask::machine::os_linux
