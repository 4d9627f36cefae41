#include "smbios/fields/FieldRules.h"

#include <cstdio>

#include "base/Error.h"
#include "smbios/StructuresProcessor.h"
#include "smbios/StructuresSlotPortBattery.h"

namespace brask::smbios::fields {

namespace {

constexpr uint64_t kKB = 1024;
constexpr uint64_t kMB = 1024 * kKB;
constexpr uint64_t kGB = 1024 * kMB;

// 2^n megabytes; none when that does not fit 64 bits.
std::optional<uint64_t> PowerOfTwoMegabytes(uint64_t n) {
  if (n > 43) return std::nullopt;
  return kMB << n;
}

// Size of a memory module (6/09h, 0Ah): bits 6..0 give 2^n MB; 7Dh the size cannot be told,
// 7Eh the module is not enabled, 7Fh not installed. Bit 7 (double-bank) is no part of it.
std::optional<uint64_t> ModuleSize(const TRawStructure& s, size_t offset) {
  const auto value = Read(s, offset, 1);
  if (!value) return std::nullopt;
  const uint64_t n = *value & 0x7F;
  if (n == 0x7F) return 0;
  if (n == 0x7D || n == 0x7E) return std::nullopt;
  return PowerOfTwoMegabytes(n);
}

// A cache size DWORD (3.1): bit 31 chooses 64 KB units, bits 30..0 count them.
std::optional<uint64_t> CacheSize2(const TRawStructure& s, size_t offset) {
  const auto value = Read(s, offset, 4);
  if (!value) return std::nullopt;
  const uint64_t unit = (*value & 0x80000000u) ? 64 * kKB : kKB;
  return (*value & 0x7FFFFFFFu) * unit;
}

// The WORD size through the cache decoder's own rule (KB), unless it is FFFFh and the DWORD
// size is there.
template <int32_t (TCacheInformation::*Decoder)() const>
std::optional<uint64_t> CacheSize(const TRawStructure& s, size_t offset, size_t offset2) {
  const auto word = Read(s, offset, 2);
  if (!word) return std::nullopt;
  if (*word == 0xFFFF && s.Has(offset2, 4)) return CacheSize2(s, offset2);
  TCacheInformation cache{};
  cache.Raw() = s;
  return static_cast<uint64_t>((cache.*Decoder)()) * kKB;
}

// Offsets of the extended addresses: type 19 and type 20 differ by four bytes.
size_t ExtendedStart(const TRawStructure& s) {
  return s.Type() == 19 ? 0x0F : 0x13;
}

}  // namespace

std::optional<uint64_t> Read(const TRawStructure& s, size_t offset, size_t width) {
  if (!s.Has(offset, width)) return std::nullopt;
  switch (width) {
    case 1:
      return s.Byte(offset);
    case 2:
      return s.Word(offset);
    case 4:
      return s.Dword(offset);
    case 8:
      return s.Qword(offset);
    default:
      return std::nullopt;
  }
}

std::optional<uint64_t> BiosRomSize(const TRawStructure& s) {
  const auto value = Read(s, 0x09, 1);
  if (!value) return std::nullopt;
  if (*value == 0xFF && s.Has(0x18, 2)) return ExtendedBiosRomSize(s);
  return (*value + 1) * 64 * kKB;
}

std::optional<uint64_t> ExtendedBiosRomSize(const TRawStructure& s) {
  const auto value = Read(s, 0x18, 2);
  if (!value) return std::nullopt;
  const uint64_t size = *value & 0x3FFF;
  switch (*value >> 14) {
    case 0:
      return size * kMB;
    case 1:
      return size * kGB;
    default:  // reserved units
      return std::nullopt;
  }
}

std::optional<uint64_t> MaximumMemoryModuleSize(const TRawStructure& s) {
  const auto value = Read(s, 0x08, 1);
  if (!value) return std::nullopt;
  return PowerOfTwoMegabytes(*value);
}

std::optional<uint64_t> ModuleInstalledSize(const TRawStructure& s) {
  return ModuleSize(s, 0x09);
}

std::optional<uint64_t> ModuleEnabledSize(const TRawStructure& s) {
  return ModuleSize(s, 0x0A);
}

std::optional<uint64_t> MaximumCacheSize(const TRawStructure& s) {
  return CacheSize<&TCacheInformation::GetMaximumCacheSize>(s, 0x07, 0x13);
}

std::optional<uint64_t> InstalledCacheSize(const TRawStructure& s) {
  return CacheSize<&TCacheInformation::GetInstalledCacheSize>(s, 0x09, 0x17);
}

std::optional<uint64_t> MaximumCacheSize2(const TRawStructure& s) {
  return CacheSize2(s, 0x13);
}

std::optional<uint64_t> InstalledCacheSize2(const TRawStructure& s) {
  return CacheSize2(s, 0x17);
}

std::optional<uint64_t> MaximumCapacity(const TRawStructure& s) {
  const auto value = Read(s, 0x07, 4);
  if (!value) return std::nullopt;
  if (*value == 0x80000000u) return Read(s, 0x0F, 8);
  return *value * kKB;
}

std::optional<uint64_t> MemoryDeviceSize(const TRawStructure& s) {
  const auto value = Read(s, 0x0C, 2);
  if (!value || *value == 0xFFFF) return std::nullopt;
  if (*value == 0x7FFF) return MemoryDeviceExtendedSize(s);
  if (*value & 0x8000) return (*value & 0x7FFF) * kKB;
  return *value * kMB;
}

std::optional<uint64_t> MemoryDeviceExtendedSize(const TRawStructure& s) {
  const auto value = Read(s, 0x1C, 4);
  if (!value) return std::nullopt;
  return (*value & 0x7FFFFFFFu) * kMB;
}

std::optional<uint64_t> MappedStartingAddress(const TRawStructure& s) {
  const auto value = Read(s, 0x04, 4);
  if (!value) return std::nullopt;
  if (*value == 0xFFFFFFFFu) return Read(s, ExtendedStart(s), 8);
  return *value * kKB;
}

std::optional<uint64_t> MappedEndingAddress(const TRawStructure& s) {
  const auto value = Read(s, 0x08, 4);
  if (!value) return std::nullopt;
  if (*value == 0xFFFFFFFFu) return Read(s, ExtendedStart(s) + 8, 8);
  return (*value + 1) * kKB - 1;
}

std::optional<int16_t> ProbeReading(const TRawStructure& s, size_t offset) {
  const auto value = Read(s, offset, 2);
  if (!value || *value == 0x8000) return std::nullopt;
  return static_cast<int16_t>(static_cast<uint16_t>(*value));
}

std::optional<uint64_t> BatteryDesignCapacity(const TRawStructure& s) {
  const auto value = Read(s, 0x0A, 2);
  if (!value || *value == 0) return std::nullopt;
  const auto multiplier = Read(s, 0x15, 1);
  return *value * (multiplier && *multiplier != 0 ? *multiplier : 1);
}

std::string UuidText(const std::array<uint8_t, 16>& bytes, bool littleEndianFields) {
  // Byte order of the text: the first three fields reversed when they are little-endian.
  static constexpr int kLittle[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  char text[37];
  char* p = text;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) *p++ = '-';
    std::snprintf(p, 3, "%02X", bytes[littleEndianFields ? kLittle[i] : i]);
    p += 2;
  }
  return std::string(text, 36);
}

std::optional<TDateValue> SbdsManufactureDate(const TRawStructure& s) {
  if (!s.Has(0x12, 2)) return std::nullopt;
  TBatteryInformation battery{};
  battery.Raw() = s;
  try {
    return battery.GetSBDSManufacturerDate();
  } catch (const base::Error&) {
    return std::nullopt;
  }
}

double ProcessorVoltage(const TRawStructure& s) {
  TProcessorInformation processor{};
  processor.Raw() = s;
  return processor.GetProcessorVoltaje();
}

}  // namespace brask::smbios::fields
