// Decoders of the memory controller (type 5), the memory device (type 17) and the physical
// memory array (type 16).
#include "smbios/BitHelpers.h"
#include "smbios/StructuresMemory.h"
#include "smbios/decoders/CodeTable.h"

namespace brask::smbios {
namespace {

using decoders::CodeText;
using decoders::IsSortedTable;
using decoders::LookupText;

// No row for 0, so a zero byte gets its text from the fallback that the caller passes.
constexpr CodeText kErrorDetectingMethods[] = {
    {0x01, "Other"},      {0x02, "Unknown"},    {0x03, "None"},        {0x04, "8-bit Parity"},
    {0x05, "32-bit ECC"}, {0x06, "64-bit ECC"}, {0x07, "128-bit ECC"}, {0x08, "CRC"},
};
static_assert(IsSortedTable(kErrorDetectingMethods));

// Shared by Supported Interleave and Current Interleave.
constexpr CodeText kInterleaves[] = {
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "One-Way Interleave"},
    {0x04, "Two-Way Interleave"},
    {0x05, "Four-Way Interleave"},
    {0x06, "Eight-Way Interleave"},
    {0x07, "Sixteen-Way Interleave"},
};
static_assert(IsSortedTable(kInterleaves));

// Codes 0x00 and 0x02 both read "Unknown", which is also the fallback, so the caller cannot tell
// these cases from an unlisted code by the text.
constexpr CodeText kFormFactors[] = {
    {0x00, "Unknown"}, {0x01, "Other"},  {0x02, "Unknown"},
    {0x03, "SIMM"},    {0x04, "SIP"},    {0x05, "Chip"},
    {0x06, "DIP"},     {0x07, "ZIP"},    {0x08, "Proprietary Card"},
    {0x09, "DIMM"},    {0x0A, "TSOP"},   {0x0B, "Row of chips"},
    {0x0C, "RIMM"},    {0x0D, "SODIMM"}, {0x0E, "SRIMM"},
    {0x0F, "FB-DIMM"}, {0x10, "Die"},
};
static_assert(IsSortedTable(kFormFactors));

// Memory Type of a memory device (type 17), one code per device.
constexpr CodeText kMemoryDeviceTypes[] = {
    {0x00, "Unknown"},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "DRAM"},
    {0x04, "EDRAM"},
    {0x05, "VRAM"},
    {0x06, "SRAM"},
    {0x07, "RAM"},
    {0x08, "ROM"},
    {0x09, "FLASH"},
    {0x0A, "EEPROM"},
    {0x0B, "FEPROM"},
    {0x0C, "EPROM"},
    {0x0D, "CDRAM"},
    {0x0E, "3DRAM"},
    {0x0F, "SDRAM"},
    {0x10, "SGRAM"},
    {0x11, "RDRAM"},
    {0x12, "DDR"},
    {0x13, "DDR2"},
    {0x14, "DDR2 FB-DIMM"},
    {0x15, "Reserved"},
    {0x16, "Reserved"},
    {0x17, "Reserved"},
    {0x18, "DDR3"},
    {0x19, "FBD2"},
    {0x1A, "DDR4"},
    {0x1B, "LPDDR"},
    {0x1C, "LPDDR2"},
    {0x1D, "LPDDR3"},
    {0x1E, "LPDDR4"},
    {0x1F, "Logical non-volatile device"},
    {0x20, "HBM (High Bandwidth Memory)"},
    {0x21, "HBM2 (High Bandwidth Memory Generation 2)"},
    {0x22, "DDR5"},
    {0x23, "LPDDR5"},
    {0x24, "HBM3"},
};
// Codes 0x15 to 0x17 have rows of their own so that they read "Reserved" and not "Unknown".
// Dropping them would still pass this check but change the text.
static_assert(IsSortedTable(kMemoryDeviceTypes));

// Two runs of codes, 0x00 to 0x0A and 0xA0 to 0xA4. A new row belongs in its run by code, or the
// check below fails.
constexpr CodeText kArrayLocations[] = {
    {0x00, "Unknown"},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "System board or motherboard"},
    {0x04, "ISA add-on card"},
    {0x05, "EISA add-on card"},
    {0x06, "PCI add-on card"},
    {0x07, "MCA add-on card"},
    {0x08, "PCMCIA add-on card"},
    {0x09, "Proprietary add-on card"},
    {0x0A, "NuBus"},
    {0xA0, "PC-98/C20 add-on card"},
    {0xA1, "PC-98/C24 add-on card"},
    {0xA2, "PC-98/E add-on card"},
    {0xA3, "PC-98/Local bus add-on card"},
    {0xA4, "CXL add-on card"},
};
static_assert(IsSortedTable(kArrayLocations));

constexpr CodeText kArrayUses[] = {
    {0x00, "Unknown"},          {0x01, "Other"},        {0x02, "Unknown"},
    {0x03, "System memory"},    {0x04, "Video memory"}, {0x05, "Flash memory"},
    {0x06, "Non-volatile RAM"}, {0x07, "Cache memory"},
};
static_assert(IsSortedTable(kArrayUses));

constexpr CodeText kArrayErrorCorrections[] = {
    {0x00, "Unknown"}, {0x01, "Other"},          {0x02, "Unknown"},       {0x03, "None"},
    {0x04, "Parity"},  {0x05, "Single-bit ECC"}, {0x06, "Multi-bit ECC"}, {0x07, "CRC"},
};
static_assert(IsSortedTable(kArrayErrorCorrections));

// The 64-bit type matters: multiplying a 16-bit or 32-bit field by it widens the product, so sizes
// of 4 GB and more do not wrap.
constexpr uint64_t kKB = 1024;
constexpr uint64_t kMB = 1024 * kKB;

// Must be tested before bit 15 of the size is looked at, because FFFFh has that bit set too.
constexpr uint16_t kSizeUnknown = 0xFFFF;
constexpr uint16_t kSizeInExtendedField = 0x7FFF;
// The same bits as kSizeUnknown with another meaning: for a speed they point to a further field
// instead of saying that the value is unknown.
constexpr uint16_t kSpeedInExtendedField = 0xFFFF;
// As a plain count of KB this would be 2 TB, so an array of exactly that capacity has to use the
// extended field.
constexpr uint32_t kCapacityInExtendedField = 0x80000000u;

// 2^n megabytes; none when that does not fit 64 bits.
std::optional<uint64_t> PowerOfTwoMegabytes(uint64_t n) {
  // kMB is 2^20, so n = 43 gives 2^63, the highest power of two in 64 bits. At 44 the bit would be
  // shifted out and the result would be 0; from 64 on the shift itself is undefined.
  if (n > 43) return std::nullopt;
  return kMB << n;
}

// A memory module size byte: bits 6..0 give 2^n MB; 7Dh the size cannot be told, 7Eh the
// module is not enabled, 7Fh not installed. Bit 7 (double-bank) is no part of it.
std::optional<uint64_t> ModuleSize(const TRawStructure& raw, size_t offset) {
  // A structure that ends before the byte gives no value, which keeps it apart from an empty
  // socket, reported as 0 below.
  if (!raw.Has(offset, 1)) return std::nullopt;
  // Byte 0x85 has bit 7 set and n = 5, which makes 32 MB; 0x05 gives the same size.
  const uint8_t n = static_cast<uint8_t>(ExtractBits(raw.Byte(offset), 6, 0));
  if (n == 0x7F) return 0;
  // These two must be caught along with 7Fh before the power is taken, as they are markers and not
  // exponents. Other values above 43 are turned away by PowerOfTwoMegabytes.
  if (n == 0x7D || n == 0x7E) return std::nullopt;
  return PowerOfTwoMegabytes(n);
}

// A mapped address DWORD in KB, or the QWORD in bytes it hands over to at FFFFFFFFh. An ending
// address names the last KB: its last byte is one short of the next KB.
std::optional<uint64_t> MappedAddress(const TRawStructure& raw, size_t offset,
                                      size_t extendedOffset, bool ending) {
  if (!raw.Has(offset, 4)) return std::nullopt;
  const uint32_t kilobytes = raw.Dword(offset);
  if (kilobytes == 0xFFFFFFFFu) {
    if (!raw.Has(extendedOffset, 8)) return std::nullopt;
    // Already in bytes, so neither the KB scaling nor the adjustment for an ending address
    // applies.
    return raw.Qword(extendedOffset);
  }
  // An ending value of 000FFFFFh becomes 100000h * 1024 - 1 = 3FFFFFFFh, the last byte of the
  // first GB. The 64-bit 1 and kKB keep the sum and both products from wrapping at 32 bits.
  return ending ? (kilobytes + uint64_t{1}) * kKB - 1 : kilobytes * kKB;
}

// A speed WORD, or the DWORD it hands over to (bit 31 reserved); 0 when neither tells.
uint32_t MemorySpeed(const TRawStructure& raw, size_t offset, size_t extendedOffset) {
  const uint16_t speed = raw.Word(offset);
  // A plain speed, such as 3200, is returned as it stands, including 0, so a caller cannot tell a
  // stored 0 from a missing extended field.
  if (speed != kSpeedInExtendedField) return speed;
  if (!raw.Has(extendedOffset, 4)) return 0;
  return ChangeBit(raw.Dword(extendedOffset), 31, false);
}

}  // namespace

std::string TMemoryControllerInformation::GetErrorDetectingMethodDescr() const {
  return LookupText(kErrorDetectingMethods, RAWMemoryControllerInformation.Byte(0x04), "Unknown");
}

std::string TMemoryControllerInformation::GetSupportedInterleaveDescr() const {
  return LookupText(kInterleaves, RAWMemoryControllerInformation.Byte(0x06), "Unknown");
}

std::string TMemoryControllerInformation::GetCurrentInterleaveDescr() const {
  return LookupText(kInterleaves, RAWMemoryControllerInformation.Byte(0x07), "Unknown");
}

// Unlike ModuleSize, this takes the whole byte as the exponent, with no flag bit and no marker
// values: 0x05 gives 32 MB, and anything above 43 gives no value.
std::optional<uint64_t> TMemoryControllerInformation::MaximumMemoryModuleSizeBytes() const {
  if (!RAWMemoryControllerInformation.Has(0x08, 1)) return std::nullopt;
  return PowerOfTwoMegabytes(RAWMemoryControllerInformation.Byte(0x08));
}

// Three outcomes: a size, 0 for a module not installed, and no value when the size cannot be told,
// the module is not enabled or the byte is absent.
std::optional<uint64_t> TMemoryModuleInformation::InstalledSizeBytes() const {
  return ModuleSize(RAWMemoryModuleInformation, 0x09);
}

std::optional<uint64_t> TMemoryModuleInformation::EnabledSizeBytes() const {
  return ModuleSize(RAWMemoryModuleInformation, 0x0A);
}

std::optional<uint64_t> TMemoryArrayMappedAddressInformation::StartingAddress() const {
  return MappedAddress(RAWMemoryArrayMappedAddressInfo, 0x04, 0x0F, false);
}

std::optional<uint64_t> TMemoryArrayMappedAddressInformation::EndingAddress() const {
  return MappedAddress(RAWMemoryArrayMappedAddressInfo, 0x08, 0x17, true);
}

// The extended addresses lie at 13h and 1Bh here, but at 0Fh and 17h in the array structure, so
// the offsets cannot be shared although the DWORDs sit in the same places.
std::optional<uint64_t> TMemoryDeviceMappedAddressInformation::StartingAddress() const {
  return MappedAddress(RAWMemoryDeviceMappedAddressInfo, 0x04, 0x13, false);
}

std::optional<uint64_t> TMemoryDeviceMappedAddressInformation::EndingAddress() const {
  return MappedAddress(RAWMemoryDeviceMappedAddressInfo, 0x08, 0x1B, true);
}

std::optional<uint64_t> TMemoryDeviceInformation::SizeBytes() const {
  const uint16_t size = RAWMemoryDeviceInfo.Word(0x0C);
  // Has to come first: read as a count with bit 15 set, FFFFh would pass for 32767 KB.
  if (size == kSizeUnknown) return std::nullopt;
  // A structure too short for Extended Size (before SMBIOS 2.7) means 7FFFh megabytes.
  if (size == kSizeInExtendedField && RAWMemoryDeviceInfo.Has(0x1C, 4)) return ExtendedSizeBytes();
  // Bit 15 switches the unit from MB to KB and is cleared before scaling: 8200h is 200h KB, that
  // is 512 KB.
  if (IsBitSet(size, 15)) return ChangeBit(size, 15, false) * kKB;
  // Bit 15 is clear at this point, so the word is a count of MB: 4000h is 16384 MB, or 16 GB.
  return size * kMB;
}

// Whole megabytes, rounded down: a 512 KB device gives 0, and so does an unknown size. Use
// SizeBytes() where these must be told apart. The cast loses nothing, as the extended field holds
// at most 7FFFFFFFh MB.
uint32_t TMemoryDeviceInformation::GetSize() const {
  return static_cast<uint32_t>(SizeBytes().value_or(0) / kMB);
}

// Reads the field without asking whether the size word points to it; SizeBytes() makes that check.
// Bit 31 is dropped and the rest counts MB: 00008000h is 32 GB.
std::optional<uint64_t> TMemoryDeviceInformation::ExtendedSizeBytes() const {
  if (!RAWMemoryDeviceInfo.Has(0x1C, 4)) return std::nullopt;
  return ChangeBit(RAWMemoryDeviceInfo.Dword(0x1C), 31, false) * kMB;
}

uint32_t TMemoryDeviceInformation::Speed() const {
  return MemorySpeed(RAWMemoryDeviceInfo, 0x15, 0x54);
}

uint32_t TMemoryDeviceInformation::ConfiguredMemorySpeed() const {
  return MemorySpeed(RAWMemoryDeviceInfo, 0x20, 0x58);
}

// The two fields differ in unit: the DWORD counts KB, the QWORD bytes. 02000000h in the DWORD
// gives 32 GB. When the DWORD hands over but the structure ends before the QWORD, there is no
// value.
std::optional<uint64_t> TPhysicalMemoryArrayInformation::MaximumCapacityBytes() const {
  const TRawStructure& raw = RAWPhysicalMemoryArrayInformation;
  if (!CapacityInExtendedField()) return raw.Dword(0x07) * kKB;
  if (!raw.Has(0x0F, 8)) return std::nullopt;
  return raw.Qword(0x0F);
}

// An exact match, not a test of bit 31: a capacity of 80000001h would still be taken as a count of
// KB.
bool TPhysicalMemoryArrayInformation::CapacityInExtendedField() const {
  return RAWPhysicalMemoryArrayInformation.Dword(0x07) == kCapacityInExtendedField;
}

std::string TMemoryDeviceInformation::GetFormFactor() const {
  return LookupText(kFormFactors, RAWMemoryDeviceInfo.Byte(0x0E), "Unknown");
}

std::string TMemoryDeviceInformation::GetMemoryTypeStr() const {
  return LookupText(kMemoryDeviceTypes, RAWMemoryDeviceInfo.Byte(0x12), "Unknown");
}

std::string TPhysicalMemoryArrayInformation::GetLocationStr() const {
  return LookupText(kArrayLocations, RAWPhysicalMemoryArrayInformation.Byte(0x04), "Unknown");
}

std::string TPhysicalMemoryArrayInformation::GetUseStr() const {
  return LookupText(kArrayUses, RAWPhysicalMemoryArrayInformation.Byte(0x05), "Unknown");
}

std::string TPhysicalMemoryArrayInformation::GetErrorCorrectionStr() const {
  return LookupText(kArrayErrorCorrections, RAWPhysicalMemoryArrayInformation.Byte(0x06),
                    "Unknown");
}

}  // namespace brask::smbios
