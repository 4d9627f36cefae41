#pragma once
// Memory controller, memory module, physical memory array, memory device and the two mapped
// address structures.
#include <cstdint>
#include <string>

#include "smbios/RawStructure.h"
#include "smbios/SmbiosTypes.h"

namespace brask::smbios {

struct TMemoryControllerInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::MemoryControllerInformation;
  TRawStructure RAWMemoryControllerInformation;
  TRawStructure& Raw() { return RAWMemoryControllerInformation; }

  std::string GetErrorDetectingMethodDescr() const;
  std::string GetSupportedInterleaveDescr() const;
  std::string GetCurrentInterleaveDescr() const;
};

struct TMemoryModuleInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::MemoryModuleInformation;
  TRawStructure RAWMemoryModuleInformation;
  TRawStructure& Raw() { return RAWMemoryModuleInformation; }

  std::string GetSocketDesignationDescr() const { return RAWMemoryModuleInformation.String(0x04); }
};

struct TPhysicalMemoryArrayInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::PhysicalMemoryArray;
  TRawStructure RAWPhysicalMemoryArrayInformation;
  TRawStructure& Raw() { return RAWPhysicalMemoryArrayInformation; }

  std::string GetLocationStr() const;
  std::string GetUseStr() const;
  std::string GetErrorCorrectionStr() const;
};

struct TMemoryDeviceInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::MemoryDevice;
  TRawStructure RAWMemoryDeviceInfo;
  TRawStructure& Raw() { return RAWMemoryDeviceInfo; }
  // Link made by the reader; null when the handle is 0, absent or matches no array.
  const TPhysicalMemoryArrayInformation* PhysicalMemoryArray = nullptr;

  // Megabytes; 0 for an empty socket. 7FFFh defers to the Extended Size DWORD.
  uint32_t GetSize() const;
  std::string GetFormFactor() const;
  std::string GetDeviceLocatorStr() const { return RAWMemoryDeviceInfo.String(0x10); }
  std::string GetBankLocatorStr() const { return RAWMemoryDeviceInfo.String(0x11); }
  std::string GetMemoryTypeStr() const;
  std::string ManufacturerStr() const { return RAWMemoryDeviceInfo.String(0x17); }
  std::string SerialNumberStr() const { return RAWMemoryDeviceInfo.String(0x18); }
  std::string AssetTagStr() const { return RAWMemoryDeviceInfo.String(0x19); }
  std::string PartNumberStr() const { return RAWMemoryDeviceInfo.String(0x1A); }
};

struct TMemoryArrayMappedAddressInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::MemoryArrayMappedAddress;
  TRawStructure RAWMemoryArrayMappedAddressInfo;
  TRawStructure& Raw() { return RAWMemoryArrayMappedAddressInfo; }
};

struct TMemoryDeviceMappedAddressInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::MemoryDeviceMappedAddress;
  TRawStructure RAWMemoryDeviceMappedAddressInfo;
  TRawStructure& Raw() { return RAWMemoryDeviceMappedAddressInfo; }
};

}  // namespace brask::smbios
