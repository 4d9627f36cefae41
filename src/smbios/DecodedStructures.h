#pragma once
// The structure types the program decodes, one line each: the structure class (Structures*.h,
// with its type in kType), the name of the reader's accessor of its objects (the reader's member
// is that name with F before it) and the name of the reader's presence test. The reader keeps,
// the JSON layouts describe (fields/Layouts*.cpp, LayoutOf) and the tests and fuzz targets check
// every type listed here, by expanding these lists with an X macro.
//
// A new type: a line here, its class, its layout; the compiler and linker point at anything
// missing.

// The BIOS and system structures: the reader keeps the first of each only, and always has an
// object for them (viewing no structure when the table has none).
#define BRASK_FIRST_ONLY_STRUCTURES(X)       \
  X(TBiosInformation, BiosInfo, HasBiosInfo) \
  X(TSystemInformation, SysInfo, HasSysInfo)

// The types the reader keeps one object of per structure, in table order.
#define BRASK_EVERY_STRUCTURE(X)                                                           \
  X(TBaseBoardInformation, BaseBoardInfo, HasBaseBoardInfo)                                \
  X(TEnclosureInformation, EnclosureInfo, HasEnclosureInfo)                                \
  X(TProcessorInformation, ProcessorInfo, HasProcessorInfo)                                \
  X(TMemoryControllerInformation, MemoryControllerInfo, HasMemoryControllerInfo)           \
  X(TMemoryModuleInformation, MemoryModuleInfo, HasMemoryModuleInfo)                       \
  X(TCacheInformation, CacheInfo, HasCacheInfo)                                            \
  X(TPortConnectorInformation, PortConnectorInfo, HasPortConnectorInfo)                    \
  X(TSystemSlotInformation, SystemSlotInfo, HasSystemSlotInfo)                             \
  X(TOnBoardSystemInformation, OnBoardSystemInfo, HasOnBoardSystemInfo)                    \
  X(TOEMStringsInformation, OEMStringsInfo, HasOEMStringsInfo)                             \
  X(TSystemConfInformation, SystemConfInfo, HasSystemConfInfo)                             \
  X(TBIOSLanguageInformation, BIOSLanguageInfo, HasBIOSLanguageInfo)                       \
  X(TGroupAssociationsInformation, GroupAssociationsInformation, HasGroupAssociationsInfo) \
  X(TPhysicalMemoryArrayInformation, PhysicalMemoryArrayInfo, HasPhysicalMemoryArrayInfo)  \
  X(TMemoryDeviceInformation, MemoryDeviceInfo, HasMemoryDeviceInfo)                       \
  X(TMemoryArrayMappedAddressInformation, MemoryArrayMappedAddressInformation,             \
    HasMemoryArrayMappedAddressInfo)                                                       \
  X(TMemoryDeviceMappedAddressInformation, MemoryDeviceMappedAddressInformation,           \
    HasMemoryDeviceMappedAddressInfo)                                                      \
  X(TBuiltInPointingDeviceInformation, BuiltInPointingDeviceInformation,                   \
    HasBuiltInPointingDeviceInfo)                                                          \
  X(TBatteryInformation, BatteryInformation, HasBatteryInfo)                               \
  X(TVoltageProbeInformation, VoltageProbeInformation, HasVoltageProbeInfo)                \
  X(TCoolingDeviceInformation, CoolingDeviceInformation, HasCoolingDeviceInfo)             \
  X(TTemperatureProbeInformation, TemperatureProbeInformation, HasTemperatureProbeInfo)    \
  X(TElectricalCurrentProbeInformation, ElectricalCurrentProbeInformation,                 \
    HasElectricalCurrentProbeInfo)

// Every decoded type.
#define BRASK_DECODED_STRUCTURES(X) BRASK_FIRST_ONLY_STRUCTURES(X) BRASK_EVERY_STRUCTURE(X)
