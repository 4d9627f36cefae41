#pragma once
// The drives' own health data as bytes, turned into a DiskHealth: the NVMe SMART / Health
// Information log page (log 02h) and the ATA SMART attribute and threshold tables (SMART READ
// DATA and READ THRESHOLDS).
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "machine/DiskHealth.h"

namespace brask::machine {

// The health log page's 512 bytes. base::Error naming `source` when fewer bytes came.
DiskHealth ParseNvmeHealthLog(std::span<const uint8_t> log, std::string_view source);

// One attribute of a drive's SMART table.
struct AtaAttribute {
  uint8_t id = 0;
  uint16_t flags = 0;
  uint8_t value = 0, worst = 0;
  std::optional<uint8_t> threshold;  // from the thresholds table, where it lists the id
  uint64_t raw = 0;                  // the six raw bytes, little-endian
};

// The attributes of the SMART READ DATA table and the thresholds of READ THRESHOLDS (512 bytes
// each, 30 entries of 12 bytes from offset 2; id 0 is an empty entry). base::Error naming
// `source` when a table is short or its checksum (the last byte makes the sum 0) is wrong.
std::vector<AtaAttribute> ParseAtaSmartTables(std::span<const uint8_t> data,
                                              std::span<const uint8_t> thresholds,
                                              std::string_view source);

// The health facts the attributes state (power-on hours, temperature, reallocated, pending and
// uncorrectable sectors) into `health`; the verdict is the drive's own and not set here.
void ApplyAtaAttributes(const std::vector<AtaAttribute>& attributes, DiskHealth& health);

// The verdict the attributes give where the drive's own (SMART RETURN STATUS) cannot be read:
// failing when a pre-failure attribute (flags bit 0) has fallen to its threshold or below.
// Normalised values 0 and above FDh are no values and count for nothing.
bool AtaAttributesPass(const std::vector<AtaAttribute>& attributes);

}  // namespace brask::machine
