#pragma once
// Processor and cache structures.
#include <string>

#include "smbios/RawStructure.h"
#include "smbios/SmbiosTypes.h"

namespace brask {

struct TCacheInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::CacheInformation;
  TRawStructure RAWCacheInformation;
  TRawStructure& Raw() { return RAWCacheInformation; }

  std::string SocketDesignationStr() const { return RAWCacheInformation.String(0x04); }
};

struct TProcessorInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::ProcessorInformation;
  TRawStructure RAWProcessorInformation;
  TRawStructure& Raw() { return RAWProcessorInformation; }
  // Links made by the reader; null when the handle is 0, absent or matches no cache.
  const TCacheInformation* L1Chache = nullptr;
  const TCacheInformation* L2Chache = nullptr;
  const TCacheInformation* L3Chache = nullptr;

  std::string ProcessorManufacturerStr() const { return RAWProcessorInformation.String(0x07); }
  std::string SocketDesignationStr() const { return RAWProcessorInformation.String(0x04); }
  std::string ProcessorVersionStr() const { return RAWProcessorInformation.String(0x10); }
  std::string SerialNumberStr() const { return RAWProcessorInformation.String(0x20); }
  std::string AssetTagStr() const { return RAWProcessorInformation.String(0x21); }
  std::string PartNumberStr() const { return RAWProcessorInformation.String(0x22); }
};

}  // namespace brask
