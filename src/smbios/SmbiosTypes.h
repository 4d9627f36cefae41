#pragma once
// Shared records of the SMBIOS reader: the raw table, a structure header, an index entry and
// the enumeration of the 128 structure types.
#include <cstdint>
#include <vector>

namespace brask::smbios {

// The largest table the program takes, from WMI, the kernel's copy or a dump file.
inline constexpr uint32_t kMaxTableBytes = 64u * 1024u * 1024u;

struct TRawSMBIOSData {
  uint8_t Used20CallingMethod = 0;
  uint8_t SMBIOSMajorVersion = 0;
  uint8_t SMBIOSMinorVersion = 0;
  uint8_t DmiRevision = 0;
  uint32_t Length = 0;
  std::vector<uint8_t> SMBIOSTableData;  // Length bytes, or empty when no table was obtained
};

struct TSmBiosTableHeader {
  uint8_t TableType = 0;
  uint8_t Length = 0;
  uint16_t Handle = 0;
};

struct TSMBiosTableEntry {
  TSmBiosTableHeader Header;
  int32_t index = 0;  // position of the structure's first byte in the table
};

// Values equal the SMBIOS structure type numbers; 43..125 carry their number in the name.
enum class TSMBiosTablesTypes : uint8_t {
  BIOSInformation = 0,
  SystemInformation = 1,
  BaseBoardInformation = 2,
  EnclosureInformation = 3,
  ProcessorInformation = 4,
  MemoryControllerInformation = 5,
  MemoryModuleInformation = 6,
  CacheInformation = 7,
  PortConnectorInformation = 8,
  SystemSlotsInformation = 9,
  OnBoardDevicesInformation = 10,
  OEMStrings = 11,
  SystemConfigurationOptions = 12,
  BIOSLanguageInformation = 13,
  GroupAssociations = 14,
  SystemEventLog = 15,
  PhysicalMemoryArray = 16,
  MemoryDevice = 17,
  MemoryErrorInformation = 18,
  MemoryArrayMappedAddress = 19,
  MemoryDeviceMappedAddress = 20,
  BuiltinPointingDevice = 21,
  PortableBattery = 22,
  SystemReset = 23,
  HardwareSecurity = 24,
  SystemPowerControls = 25,
  VoltageProbe = 26,
  CoolingDevice = 27,
  TemperatureProbe = 28,
  ElectricalCurrentProbe = 29,
  OutofBandRemoteAccess = 30,
  BootIntegrityServicesEntryPoint = 31,
  SystemBootInformation = 32,
  x64BitMemoryErrorInformation = 33,
  ManagementDevice = 34,
  ManagementDeviceComponent = 35,
  ManagementDeviceThresholdData = 36,
  MemoryChannel = 37,
  IPMIDeviceInformation = 38,
  SystemPowerSupply = 39,
  AdditionalInformation = 40,
  OnboardDevicesExtendedInformation = 41,
  ManagementControllerHostInterface = 42,
  // clang-format off
  SMBIOSTable43 = 43, SMBIOSTable44, SMBIOSTable45, SMBIOSTable46, SMBIOSTable47, SMBIOSTable48,
  SMBIOSTable49, SMBIOSTable50, SMBIOSTable51, SMBIOSTable52, SMBIOSTable53, SMBIOSTable54,
  SMBIOSTable55, SMBIOSTable56, SMBIOSTable57, SMBIOSTable58, SMBIOSTable59, SMBIOSTable60,
  SMBIOSTable61, SMBIOSTable62, SMBIOSTable63, SMBIOSTable64, SMBIOSTable65, SMBIOSTable66,
  SMBIOSTable67, SMBIOSTable68, SMBIOSTable69, SMBIOSTable70, SMBIOSTable71, SMBIOSTable72,
  SMBIOSTable73, SMBIOSTable74, SMBIOSTable75, SMBIOSTable76, SMBIOSTable77, SMBIOSTable78,
  SMBIOSTable79, SMBIOSTable80, SMBIOSTable81, SMBIOSTable82, SMBIOSTable83, SMBIOSTable84,
  SMBIOSTable85, SMBIOSTable86, SMBIOSTable87, SMBIOSTable88, SMBIOSTable89, SMBIOSTable90,
  SMBIOSTable91, SMBIOSTable92, SMBIOSTable93, SMBIOSTable94, SMBIOSTable95, SMBIOSTable96,
  SMBIOSTable97, SMBIOSTable98, SMBIOSTable99, SMBIOSTable100, SMBIOSTable101, SMBIOSTable102,
  SMBIOSTable103, SMBIOSTable104, SMBIOSTable105, SMBIOSTable106, SMBIOSTable107, SMBIOSTable108,
  SMBIOSTable109, SMBIOSTable110, SMBIOSTable111, SMBIOSTable112, SMBIOSTable113, SMBIOSTable114,
  SMBIOSTable115, SMBIOSTable116, SMBIOSTable117, SMBIOSTable118, SMBIOSTable119, SMBIOSTable120,
  SMBIOSTable121, SMBIOSTable122, SMBIOSTable123, SMBIOSTable124, SMBIOSTable125,
  // clang-format on
  Inactive = 126,
  EndofTable = 127,
};

}  // namespace brask::smbios
