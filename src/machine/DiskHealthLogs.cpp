/*
 * Decodes the 512-byte health blocks that drives return. ParseNvmeHealthLog fills a DiskHealth in
 * one step. ATA takes more: ParseAtaSmartTables checks the data and threshold tables and joins
 * them into attributes, from which ApplyAtaAttributes fills the health fields and
 * AtaAttributesPass derives a verdict. The fixed offsets are valid only because RequireSize runs
 * before anything is read.
 */
#include "machine/DiskHealthLogs.h"

#include <limits>
#include <numeric>
#include <string>

#include "base/Error.h"

namespace brask::machine {
namespace {

constexpr size_t kLogSize = 512;

uint64_t LittleEndian(std::span<const uint8_t> bytes) {
  uint64_t value = 0;
  // Starts at the last byte, the most significant one: the bytes 0x34 0x12 give 0x1234. The value
  // holds at most eight bytes.
  for (size_t i = bytes.size(); i-- > 0;) value = (value << 8) | bytes[i];
  return value;
}

// The log's 128-bit counters; a count past 64 bits (never seen in a drive's life) saturates.
uint64_t Counter128(std::span<const uint8_t> log, size_t offset) {
  const auto high = log.subspan(offset + 8, 8);
  for (const uint8_t byte : high) {
    if (byte != 0) return std::numeric_limits<uint64_t>::max();
  }
  return LittleEndian(log.subspan(offset, 8));
}

void RequireSize(std::span<const uint8_t> bytes, std::string_view what, std::string_view source) {
  // A longer buffer is accepted; what lies past the first 512 bytes is not read.
  if (bytes.size() < kLogSize) {
    throw base::Error(std::string(source) + ": the " + std::string(what) + " has " +
                      std::to_string(bytes.size()) + " bytes, not 512");
  }
}

}  // namespace

DiskHealth ParseNvmeHealthLog(std::span<const uint8_t> log, std::string_view source) {
  RequireSize(log, "NVMe health log", source);
  DiskHealth health;
  health.protocol = DiskHealthProtocol::Nvme;
  health.criticalWarning = log[0];
  // The drive's verdict: any critical warning bit (spare low, temperature, reliability,
  // read-only, backup power, persistent memory) means it no longer passes.
  health.passed = log[0] == 0;
  // Composite temperature in kelvins; 0 is a sensor that reports nothing.
  if (const unsigned kelvin = log[1] | (unsigned{log[2]} << 8); kelvin != 0) {
    // The bytes 0x2C 0x01 are 300 kelvins and give 27 degrees.
    health.temperatureCelsius = static_cast<int>(kelvin) - 273;
  }
  health.availableSparePercent = log[3];
  health.availableSpareThresholdPercent = log[4];
  health.percentageUsed = log[5];
  health.powerOnHours = Counter128(log, 128);
  health.unsafeShutdowns = Counter128(log, 144);
  health.mediaErrors = Counter128(log, 160);
  return health;
}

std::vector<AtaAttribute> ParseAtaSmartTables(std::span<const uint8_t> data,
                                              std::span<const uint8_t> thresholds,
                                              std::string_view source) {
  RequireSize(data, "SMART data", source);
  RequireSize(thresholds, "SMART thresholds", source);
  for (const auto& [table, what] :
       {std::pair{data, "SMART data"}, {thresholds, "SMART thresholds"}}) {
    // The last byte of each table is chosen so that all 512 add up to a multiple of 256: a sum of
    // 1024 passes, 1027 is reported as off by 3.
    const unsigned sum = std::accumulate(table.begin(), table.begin() + kLogSize, 0u);
    if (sum % 256 != 0) {
      throw base::Error(std::string(source) + ": the " + what +
                        " do not add up to their checksum (off by " + std::to_string(sum % 256) +
                        ")");
    }
  }
  // 30 entries of 12 bytes from offset 2 end at byte 362, well inside the block.
  constexpr size_t kFirst = 2, kEntry = 12, kEntries = 30;
  std::vector<AtaAttribute> attributes;
  for (size_t i = 0; i < kEntries; ++i) {
    const auto entry = data.subspan(kFirst + i * kEntry, kEntry);
    // An id of 0 marks an unused slot. It is skipped rather than taken as the end, so entries
    // after a gap still count.
    if (entry[0] == 0) continue;
    AtaAttribute attribute;
    attribute.id = entry[0];
    attribute.flags = static_cast<uint16_t>(entry[1] | (entry[2] << 8));
    attribute.value = entry[3];
    attribute.worst = entry[4];
    attribute.raw = LittleEndian(entry.subspan(5, 6));
    // Thresholds are matched by id, not by slot, so the two tables may list their attributes in
    // different orders. Without a match no threshold is set.
    for (size_t j = 0; j < kEntries; ++j) {
      const auto limit = thresholds.subspan(kFirst + j * kEntry, kEntry);
      if (limit[0] == attribute.id) {
        attribute.threshold = limit[1];
        break;
      }
    }
    attributes.push_back(attribute);
  }
  return attributes;
}

void ApplyAtaAttributes(const std::vector<AtaAttribute>& attributes, DiskHealth& health) {
  std::optional<int> airflowTemperature;
  for (const AtaAttribute& a : attributes) {
    switch (a.id) {
      case 5:
        health.reallocatedSectors = a.raw;
        break;
      case 9:
        // Hours in the low 32 bits; some drives keep minutes or milliseconds above them.
        health.powerOnHours = a.raw & 0xFFFF'FFFF;
        break;
      case 190:
        // Held back instead of stored, so that attribute 194 wins whichever of the two comes first
        // in the table.
        airflowTemperature = static_cast<int>(a.raw & 0xFF);
        break;
      case 194:
        // Degrees Celsius in the lowest byte; the bytes above hold minimum and maximum.
        health.temperatureCelsius = static_cast<int>(a.raw & 0xFF);
        break;
      case 197:
        health.pendingSectors = a.raw;
        break;
      case 198:
        health.uncorrectableSectors = a.raw;
        break;
      default:
        break;
    }
  }
  // Drives without attribute 194 report their temperature as 190 (airflow) only.
  if (!health.temperatureCelsius) health.temperatureCelsius = airflowTemperature;
}

bool AtaAttributesPass(const std::vector<AtaAttribute>& attributes) {
  for (const AtaAttribute& a : attributes) {
    // Bit 0 of the flags marks an attribute whose failure predicts the loss of the drive; the
    // others only tell of age and use and do not affect the verdict.
    const bool preFailure = (a.flags & 0x0001) != 0;
    // Normalized values run from 1 to 253; 0, 254 and 255 are no measurement and must not fail a
    // drive.
    const bool hasValue = a.value >= 1 && a.value <= 0xFD;
    // Reaching the threshold already counts as failing: with a threshold of 36, a value of 36
    // fails and 37 passes. An attribute without a threshold, or with one of 0, cannot fail.
    if (preFailure && hasValue && a.threshold && *a.threshold != 0 && a.value <= *a.threshold) {
      return false;
    }
  }
  return true;
}

}  // namespace brask::machine
