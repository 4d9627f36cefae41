// Decoders of the memory device (type 17) and the physical memory array (type 16).
#include "smbios/BitHelpers.h"
#include "smbios/StructuresMemory.h"
#include "smbios/decoders/CodeTable.h"

namespace brask::smbios {
namespace {

using decoders::CodeText;
using decoders::IsSortedTable;
using decoders::LookupText;

constexpr CodeText kFormFactors[] = {
    {0x00, "Unknown"}, {0x01, "Other"},  {0x02, "Unknown"},
    {0x03, "SIMM"},    {0x04, "SIP"},    {0x05, "Chip"},
    {0x06, "DIP"},     {0x07, "ZIP"},    {0x08, "Proprietary Card"},
    {0x09, "DIMM"},    {0x0A, "TSOP"},   {0x0B, "Row of chips"},
    {0x0C, "RIMM"},    {0x0D, "SODIMM"}, {0x0E, "SRIMM"},
    {0x0F, "FB-DIMM"}, {0x10, "Die"},
};
static_assert(IsSortedTable(kFormFactors));

constexpr CodeText kMemoryTypes[] = {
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
static_assert(IsSortedTable(kMemoryTypes));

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

constexpr uint16_t kSizeInExtendedField = 0x7FFF;

}  // namespace

uint32_t TMemoryDeviceInformation::GetSize() const {
  const uint16_t size = RAWMemoryDeviceInfo.Word(0x0C);
  if (size == 0) return 0;
  if (size == kSizeInExtendedField) return RAWMemoryDeviceInfo.Dword(0x1C);
  // Bit 15 set: the count is in kilobytes; whole megabytes, rounded down.
  if (IsBitSet(size, 15)) return ChangeBit(size, 15, false) >> 10;
  return size;
}

std::string TMemoryDeviceInformation::GetFormFactor() const {
  return LookupText(kFormFactors, RAWMemoryDeviceInfo.Byte(0x0E), "Unknown");
}

std::string TMemoryDeviceInformation::GetMemoryTypeStr() const {
  return LookupText(kMemoryTypes, RAWMemoryDeviceInfo.Byte(0x12), "Unknown");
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
