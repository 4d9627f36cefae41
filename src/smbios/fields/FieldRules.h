#pragma once
// The rules that turn SMBIOS fields into quantities: sizes and capacities in bytes, whatever
// unit and extension field the structure uses; counts and speeds whose byte or word hands over
// to a wider field; the UUID's text; the packed SBDS date. Each gives none when the field says
// the value is unknown or when the field is absent.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "smbios/PackedDate.h"
#include "smbios/RawStructure.h"

namespace brask::smbios::fields {

// A little-endian number of 1 to 8 bytes, if the field lies inside the structure.
std::optional<uint64_t> Read(const TRawStructure& s, size_t offset, size_t width);

// A number whose field holds `sentinel` when the value stands in a wider extension field:
// then the extension (only its `mask` bits) if the structure has it, else the number itself.
template <uint8_t Offset, uint8_t Width, uint64_t Sentinel, uint8_t ExtOffset, uint8_t ExtWidth,
          uint64_t Mask = ~uint64_t{0}>
std::optional<uint64_t> Extended(const TRawStructure& s) {
  const auto value = Read(s, Offset, Width);
  if (value != Sentinel) return value;
  if (const auto extension = Read(s, ExtOffset, ExtWidth)) return *extension & Mask;
  return value;
}

// A WORD in which 8000h means unknown (probe resolutions and accuracies, fan speeds).
template <uint8_t Offset>
std::optional<uint64_t> WordUnless8000h(const TRawStructure& s) {
  const auto value = Read(s, Offset, 2);
  if (value == 0x8000) return std::nullopt;
  return value;
}

// A probe's reading (26, 28, 29): a signed WORD, none when it holds 8000h (unknown).
std::optional<int16_t> ProbeReading(const TRawStructure& s, size_t offset);

// A QWORD size in bytes in which all bits set means unknown.
template <uint8_t Offset>
std::optional<uint64_t> QwordSize(const TRawStructure& s) {
  const auto value = Read(s, Offset, 8);
  if (value == ~uint64_t{0}) return std::nullopt;
  return value;
}

// BIOS Information (type 0).
std::optional<uint64_t> BiosRomSize(const TRawStructure& s);          // 09h, FFh: see 18h
std::optional<uint64_t> ExtendedBiosRomSize(const TRawStructure& s);  // 18h, MB or GB units

// Memory Controller (5) and Memory Module (6) Information.
std::optional<uint64_t> MaximumMemoryModuleSize(const TRawStructure& s);  // 5/08h, 2^n MB
std::optional<uint64_t> ModuleInstalledSize(const TRawStructure& s);      // 6/09h
std::optional<uint64_t> ModuleEnabledSize(const TRawStructure& s);        // 6/0Ah

// Cache Information (7): the WORD sizes, FFFFh handing over to the DWORD sizes of 3.1.
std::optional<uint64_t> MaximumCacheSize(const TRawStructure& s);
std::optional<uint64_t> InstalledCacheSize(const TRawStructure& s);
std::optional<uint64_t> MaximumCacheSize2(const TRawStructure& s);
std::optional<uint64_t> InstalledCacheSize2(const TRawStructure& s);

// Physical Memory Array (16): KB, 80000000h handing over to the Extended Maximum Capacity.
std::optional<uint64_t> MaximumCapacity(const TRawStructure& s);

// Memory Device (17): 0 no module, FFFFh unknown, 7FFFh the Extended Size, bit 15 KB units.
std::optional<uint64_t> MemoryDeviceSize(const TRawStructure& s);
std::optional<uint64_t> MemoryDeviceExtendedSize(const TRawStructure& s);  // 1Ch, MB

// Memory Array Mapped Address (19) and Memory Device Mapped Address (20): KB addresses,
// FFFFFFFFh handing over to the extended byte addresses. The ending address is the last byte's.
std::optional<uint64_t> MappedStartingAddress(const TRawStructure& s);
std::optional<uint64_t> MappedEndingAddress(const TRawStructure& s);

// Portable Battery (22): Design Capacity times its multiplier, in mWh; 0 is unknown.
std::optional<uint64_t> BatteryDesignCapacity(const TRawStructure& s);

// The 16 bytes at `offset` as "00112233-4455-6677-8899-AABBCCDDEEFF". From SMBIOS 2.6 on the
// first three fields are little-endian numbers, before it the bytes stand in order.
std::string UuidText(const std::array<uint8_t, 16>& bytes, bool littleEndianFields);

// The SBDS Manufacture Date of a battery (22/12h); none when it holds no valid date (firmware
// that gives the date in the Manufacture Date string leaves it 0).
std::optional<TDateValue> SbdsManufactureDate(const TRawStructure& s);

// The processor's voltage (4/11h) in volts, as the processor decoder reads it.
double ProcessorVoltage(const TRawStructure& s);

}  // namespace brask::smbios::fields
