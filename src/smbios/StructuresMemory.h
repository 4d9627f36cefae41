#pragma once
// Memory controller, memory module, physical memory array, memory device and the two mapped
// address structures.
#include <cstdint>
#include <optional>
#include <string>

#include "smbios/RawStructure.h"
#include "smbios/SmbiosTypes.h"

namespace brask::smbios {

struct TMemoryControllerInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::MemoryControllerInformation;
  TRawStructure RAWMemoryControllerInformation;
  TRawStructure& Raw() { return RAWMemoryControllerInformation; }
  const TRawStructure& Raw() const { return RAWMemoryControllerInformation; }

  std::string GetErrorDetectingMethodDescr() const;
  std::string GetSupportedInterleaveDescr() const;
  std::string GetCurrentInterleaveDescr() const;
  // Maximum Memory Module Size in bytes: 2^n MB; none when that does not fit 64 bits.
  std::optional<uint64_t> MaximumMemoryModuleSizeBytes() const;
};

struct TMemoryModuleInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::MemoryModuleInformation;
  TRawStructure RAWMemoryModuleInformation;
  TRawStructure& Raw() { return RAWMemoryModuleInformation; }
  const TRawStructure& Raw() const { return RAWMemoryModuleInformation; }

  std::string GetSocketDesignationDescr() const { return RAWMemoryModuleInformation.String(0x04); }
  // Installed Size and Enabled Size in bytes: bits 6..0 give 2^n MB, bit 7 (double-bank) is no
  // part of it; 7Fh is 0 (not installed); none for 7Dh (cannot be told) and 7Eh (not enabled).
  std::optional<uint64_t> InstalledSizeBytes() const;
  std::optional<uint64_t> EnabledSizeBytes() const;
};

struct TPhysicalMemoryArrayInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::PhysicalMemoryArray;
  TRawStructure RAWPhysicalMemoryArrayInformation;
  TRawStructure& Raw() { return RAWPhysicalMemoryArrayInformation; }
  const TRawStructure& Raw() const { return RAWPhysicalMemoryArrayInformation; }

  std::string GetLocationStr() const;
  std::string GetUseStr() const;
  std::string GetErrorCorrectionStr() const;
  // Maximum Capacity in bytes: the DWORD counts KB; 80000000h hands over to the Extended
  // Maximum Capacity QWORD, in bytes. None when the DWORD says so and the structure ends before
  // the QWORD.
  std::optional<uint64_t> MaximumCapacityBytes() const;
  // Whether the capacity stands in the Extended Maximum Capacity (the report then prints bytes
  // where it otherwise prints KB).
  bool CapacityInExtendedField() const;
  uint16_t NumberOfMemoryDevices() const { return RAWPhysicalMemoryArrayInformation.Word(0x0D); }
};

struct TMemoryDeviceInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::MemoryDevice;
  TRawStructure RAWMemoryDeviceInfo;
  TRawStructure& Raw() { return RAWMemoryDeviceInfo; }
  const TRawStructure& Raw() const { return RAWMemoryDeviceInfo; }
  // Link made by the reader; null when the handle is 0, absent or matches no array.
  const TPhysicalMemoryArrayInformation* PhysicalMemoryArray = nullptr;

  // The size in bytes: 0 for an empty socket, none when unknown (FFFFh). Bit 15 set counts KB,
  // else MB; 7FFFh hands over to Extended Size (bits 30..0 in MB, bit 31 reserved) where the
  // structure has it.
  std::optional<uint64_t> SizeBytes() const;
  // The size in whole megabytes, rounded down; 0 for an empty socket and for an unknown size.
  uint32_t GetSize() const;
  // Extended Size alone in bytes (bits 30..0 in MB); none in a structure that ends before it.
  std::optional<uint64_t> ExtendedSizeBytes() const;
  // Speeds in MT/s: a WORD of FFFFh hands over to the DWORD of SMBIOS 3.3 (Extended Speed,
  // Extended Configured Memory Speed; bits 30..0, bit 31 reserved). 0 is unknown, as stored,
  // and so is FFFFh in a structure that ends before the DWORD.
  uint32_t Speed() const;
  uint32_t ConfiguredMemorySpeed() const;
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
  const TRawStructure& Raw() const { return RAWMemoryArrayMappedAddressInfo; }
  // Byte addresses: the DWORDs count KB; FFFFFFFFh hands over to the extended QWORD addresses
  // (none when the structure ends before them). The ending address is its last byte's.
  std::optional<uint64_t> StartingAddress() const;
  std::optional<uint64_t> EndingAddress() const;
};

struct TMemoryDeviceMappedAddressInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::MemoryDeviceMappedAddress;
  TRawStructure RAWMemoryDeviceMappedAddressInfo;
  TRawStructure& Raw() { return RAWMemoryDeviceMappedAddressInfo; }
  const TRawStructure& Raw() const { return RAWMemoryDeviceMappedAddressInfo; }
  // As those of the array mapped address, with the extended addresses four bytes further on.
  std::optional<uint64_t> StartingAddress() const;
  std::optional<uint64_t> EndingAddress() const;
};

}  // namespace brask::smbios
