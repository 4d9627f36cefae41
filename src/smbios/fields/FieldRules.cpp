/*
 * Works out field values that need more than a plain read. Probe readings go through Read, whose
 * length check tells an absent field from a zero, while the battery and processor rules copy the
 * structure into a decoder object and ask its accessor.
 */
#include "smbios/fields/FieldRules.h"

#include <cstdio>

#include "base/Error.h"
#include "smbios/StructuresProcessor.h"
#include "smbios/StructuresSlotPortBattery.h"

namespace brask::smbios::fields {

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
    // Widths such as 3 or 6 give none even when the bytes are present.
    default:
      return std::nullopt;
  }
}

std::optional<int16_t> ProbeReading(const TRawStructure& s, size_t offset) {
  const auto value = Read(s, offset, 2);
  // Tested before the cast, which would turn 8000h into -32768; FFFFh is a valid -1.
  if (!value || *value == 0x8000) return std::nullopt;
  return static_cast<int16_t>(static_cast<uint16_t>(*value));
}

std::string UuidCanonicalText(const std::array<uint8_t, 16>& bytes, uint8_t major, uint8_t minor) {
  const bool littleEndianFields = major > 2 || (major == 2 && minor >= 6);
  // Byte order of the text: the first three fields reversed when they are little-endian.
  static constexpr int kLittle[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  // 32 digits, 4 hyphens and the terminator that the last snprintf writes.
  char text[37];
  char* p = text;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) *p++ = '-';
    // With little-endian fields the leading bytes 33 22 11 00 print as 00112233.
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
