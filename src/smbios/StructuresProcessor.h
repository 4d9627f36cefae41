#pragma once
// Processor and cache structures.
#include <cstdint>
#include <optional>
#include <string>

#include "smbios/CacheTypes.h"
#include "smbios/RawStructure.h"
#include "smbios/SmbiosTypes.h"

namespace brask::smbios {

struct TCacheInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::CacheInformation;
  TRawStructure RAWCacheInformation;
  TRawStructure& Raw() { return RAWCacheInformation; }
  const TRawStructure& Raw() const { return RAWCacheInformation; }

  std::string SocketDesignationStr() const { return RAWCacheInformation.String(0x04); }
  // Sizes in KB. The size WORD: bit 15 selects 64 KB units, bits 14..0 count them; FFFFh
  // hands over to the DWORD size (Maximum / Installed Cache Size 2) where the structure has it.
  uint64_t GetMaximumCacheSize() const;
  uint64_t GetInstalledCacheSize() const;
  // The DWORD sizes alone, in KB: bit 31 selects 64 KB units, bits 30..0 count them. None in a
  // structure that ends before them.
  std::optional<uint64_t> MaximumCacheSize2() const;
  std::optional<uint64_t> InstalledCacheSize2() const;
  // Bits 0..6 of the SRAM type word; higher bits are ignored.
  TCacheSRAMTypes GetSupportedSRAMType() const;
  TCacheSRAMTypes GetCurrentSRAMType() const;
  // Codes beyond the enumeration give ECUnknown / SCUnknown, so the text tables stay in bounds.
  TErrorCorrectionType GetErrorCorrectionType() const;
  TSystemCacheType GetSystemCacheType() const;
  std::string AssociativityStr() const;
};

struct TProcessorInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::ProcessorInformation;
  TRawStructure RAWProcessorInformation;
  TRawStructure& Raw() { return RAWProcessorInformation; }
  const TRawStructure& Raw() const { return RAWProcessorInformation; }
  // Links made by the reader; null when the handle is 0, absent or matches no cache.
  const TCacheInformation* L1Chache = nullptr;
  const TCacheInformation* L2Chache = nullptr;
  const TCacheInformation* L3Chache = nullptr;

  std::string ProcessorManufacturerStr() const { return RAWProcessorInformation.String(0x07); }
  std::string SocketDesignationStr() const { return RAWProcessorInformation.String(0x04); }
  std::string ProcessorTypeStr() const;
  // Processor Family 2 from 00FFh on decides alone; below it the family byte does.
  std::string ProcessorFamilyStr() const;
  std::string ProcessorVersionStr() const { return RAWProcessorInformation.String(0x10); }
  // Volts: bit 7 set means bits 6..0 are tenths of a volt, else the first of the legacy bits
  // 0 (5.0), 1 (3.3), 2 (2.9) that is set; 0.0 when none is.
  double GetProcessorVoltaje() const;
  std::string ProcessorUpgradeStr() const;
  // Status bit 6: the socket holds a processor. False in a structure too short for Status.
  bool SocketPopulated() const;
  // A processor the system runs: the socket is populated and its CPU Status (bits 2..0) is not
  // 2 (disabled by the user in setup) or 3 (disabled by the BIOS after a POST error).
  bool ProcessorUsable() const;
  // The counts: a byte of FFh hands over to the WORD count (Core Count 2, Core Enabled 2,
  // Thread Count 2) where the structure is long enough to have it; 0 is unknown, as stored.
  uint32_t CoreCount() const;
  uint32_t CoreEnabled() const;
  uint32_t ThreadCount() const;
  // Max Speed and Current Speed in MHz; none for 0 (unknown) or a structure too short for them.
  std::optional<uint16_t> MaxSpeedMHz() const;
  std::optional<uint16_t> CurrentSpeedMHz() const;
  // Processor Characteristics bit 2, 64-bit capable; none where it is clear and bit 1 (Unknown)
  // is set, or where the structure ends before the field (SMBIOS 2.5).
  std::optional<bool> Is64BitCapable() const;
  std::string SerialNumberStr() const { return RAWProcessorInformation.String(0x20); }
  std::string AssetTagStr() const { return RAWProcessorInformation.String(0x21); }
  std::string PartNumberStr() const { return RAWProcessorInformation.String(0x22); }
};

}  // namespace brask::smbios
