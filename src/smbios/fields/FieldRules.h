#pragma once
// The field rules that only the JSON layouts use, for fields that no structure class reads:
// numbers of any width, the probes' 8000h marker, unknown QWORD sizes, the UUID's text, the
// packed SBDS date. Each gives none when the field says the value is unknown or when the field
// is absent. Rules of fields that the report or the label also read are accessors of the
// structure classes; the layouts call them through Accessor (LayoutTexts.h).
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

// The 16 bytes of a UUID in a table of SMBIOS major.minor as
// "00112233-4455-6677-8899-AABBCCDDEEFF". From SMBIOS 2.6 on the first three fields are
// little-endian numbers, before it the bytes stand in order.
std::string UuidCanonicalText(const std::array<uint8_t, 16>& bytes, uint8_t major, uint8_t minor);

// The SBDS Manufacture Date of a battery (22/12h); none when it holds no valid date (firmware
// that gives the date in the Manufacture Date string leaves it 0).
std::optional<TDateValue> SbdsManufactureDate(const TRawStructure& s);

// The processor's voltage (4/11h) in volts, as the processor decoder reads it.
double ProcessorVoltage(const TRawStructure& s);

}  // namespace brask::smbios::fields
