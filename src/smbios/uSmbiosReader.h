#pragma once
// TSmbiosReader: one copy of an SMBIOS table, the index of its structures and one object per
// structure of the 25 handled types. Built complete or not at all; read-only afterwards.
//
// Structure objects point into the reader's table and at one another, so they are valid only
// while their reader lives. The reader can be neither copied nor moved.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "smbios/SmbiosTypes.h"
#include "smbios/StructuresDevices.h"
#include "smbios/StructuresMemory.h"
#include "smbios/StructuresProcessor.h"
#include "smbios/StructuresSlotPortBattery.h"
#include "smbios/StructuresSystem.h"

namespace brask::smbios {

class TSmbiosReader {
 public:
  // Reads this machine's table over WMI when LoadBiosData is true; otherwise stays empty.
  explicit TSmbiosReader(bool LoadBiosData);
  // A file name as characters ("dump.bin", argv[1]) would otherwise become `true` and read this
  // machine instead of the file: it does not compile. Give a path.
  template <typename Pointer>
  requires std::is_pointer_v<Pointer>
  explicit TSmbiosReader(Pointer) = delete;
  // Reads a dump file (the 8-byte-header format or a dmidecode --dump-bin file).
  explicit TSmbiosReader(const std::filesystem::path& FileName);
  // Reads the table of another machine over WMI with the given credentials.
  TSmbiosReader(std::u16string_view RemoteMachine, std::u16string_view UserName,
                std::u16string_view Password);
  // Indexes a table already in memory (dumps, tests, fuzzing).
  explicit TSmbiosReader(TRawSMBIOSData data);

  TSmbiosReader(const TSmbiosReader&) = delete;
  TSmbiosReader& operator=(const TSmbiosReader&) = delete;
  ~TSmbiosReader();

  // Position of the first structure of a type, or -1.
  int32_t SearchSMBiosTable(TSMBiosTablesTypes TableType) const;
  // Position of the next structure of a type after Offset (-1 to start), or -1.
  int32_t GetSMBiosTableNextIndex(TSMBiosTablesTypes TableType, int32_t Offset) const;
  // Number of structures of a type (End-of-Table is never counted).
  int32_t GetSMBiosTableEntries(TSMBiosTablesTypes TableType) const;
  // String `index` of the string set that starts at table position `Entry`.
  std::string GetSMBiosString(int32_t Entry, int32_t index) const;

  // The 8-byte header (Used20CallingMethod, major, minor, DmiRevision, Length LE32) + table.
  void SaveToFile(const std::filesystem::path& FileName) const;
  // Replaces this reader's table with a dump file's and indexes it again.
  void LoadFromFile(const std::filesystem::path& FileName);
  // Finds an "_SM_" entry point on a 16-byte boundary of a memory image and loads the table it
  // points to. False (and nothing changed) when the image holds none.
  bool FindAndLoadFromFile(const std::filesystem::path& FileName);

  const std::string& DataString() const { return FDataString; }
  TRawSMBIOSData RawSMBIOSData() const { return FRawSMBIOSData; }
  const TRawSMBIOSData& RawData() const { return FRawSMBIOSData; }  // without the copy
  std::u16string SmbiosVersion() const;
  const std::vector<TSMBiosTableEntry>& SMBiosTablesList() const { return FSMBiosTablesList; }

  // Null when the reader was made with LoadBiosData false; otherwise always there, viewing
  // the first structure of its type or none.
  const TBiosInformation* BiosInfo() const { return FBiosInfo ? &*FBiosInfo : nullptr; }
  const TSystemInformation* SysInfo() const { return FSysInfo ? &*FSysInfo : nullptr; }

  // clang-format off
  const std::vector<TOEMStringsInformation>& OEMStringsInfo() const { return FOEMStringsInfo; }
  const std::vector<TBaseBoardInformation>& BaseBoardInfo() const { return FBaseBoardInfo; }
  const std::vector<TEnclosureInformation>& EnclosureInfo() const { return FEnclosureInfo; }
  const std::vector<TCacheInformation>& CacheInfo() const { return FCacheInfo; }
  const std::vector<TProcessorInformation>& ProcessorInfo() const { return FProcessorInfo; }
  const std::vector<TPortConnectorInformation>& PortConnectorInfo() const { return FPortConnectorInfo; }
  const std::vector<TSystemSlotInformation>& SystemSlotInfo() const { return FSystemSlotInfo; }
  const std::vector<TBIOSLanguageInformation>& BIOSLanguageInfo() const { return FBIOSLanguageInfo; }
  const std::vector<TSystemConfInformation>& SystemConfInfo() const { return FSystemConfInfo; }
  const std::vector<TPhysicalMemoryArrayInformation>& PhysicalMemoryArrayInfo() const { return FPhysicalMemoryArrayInfo; }
  const std::vector<TMemoryDeviceInformation>& MemoryDeviceInfo() const { return FMemoryDeviceInfo; }
  const std::vector<TMemoryModuleInformation>& MemoryModuleInfo() const { return FMemoryModuleInfo; }
  const std::vector<TGroupAssociationsInformation>& GroupAssociationsInformation() const { return FGroupAssociationsInformation; }
  const std::vector<TBatteryInformation>& BatteryInformation() const { return FBatteryInformation; }
  const std::vector<TMemoryArrayMappedAddressInformation>& MemoryArrayMappedAddressInformation() const { return FMemoryArrayMappedAddressInformation; }
  const std::vector<TMemoryDeviceMappedAddressInformation>& MemoryDeviceMappedAddressInformation() const { return FMemoryDeviceMappedAddressInformation; }
  const std::vector<TBuiltInPointingDeviceInformation>& BuiltInPointingDeviceInformation() const { return FBuiltInPointingDeviceInformation; }
  const std::vector<TVoltageProbeInformation>& VoltageProbeInformation() const { return FVoltageProbeInformation; }
  const std::vector<TCoolingDeviceInformation>& CoolingDeviceInformation() const { return FCoolingDeviceInformation; }
  const std::vector<TTemperatureProbeInformation>& TemperatureProbeInformation() const { return FTemperatureProbeInformation; }
  const std::vector<TElectricalCurrentProbeInformation>& ElectricalCurrentProbeInformation() const { return FElectricalCurrentProbeInformation; }
  const std::vector<TOnBoardSystemInformation>& OnBoardSystemInfo() const { return FOnBoardSystemInfo; }
  const std::vector<TMemoryControllerInformation>& MemoryControllerInfo() const { return FMemoryControllerInfo; }

  bool HasOEMStringsInfo() const { return !FOEMStringsInfo.empty(); }
  bool HasBaseBoardInfo() const { return !FBaseBoardInfo.empty(); }
  bool HasEnclosureInfo() const { return !FEnclosureInfo.empty(); }
  bool HasCacheInfo() const { return !FCacheInfo.empty(); }
  bool HasProcessorInfo() const { return !FProcessorInfo.empty(); }
  bool HasPortConnectorInfo() const { return !FPortConnectorInfo.empty(); }
  bool HasSystemSlotInfo() const { return !FSystemSlotInfo.empty(); }
  bool HasBIOSLanguageInfo() const { return !FBIOSLanguageInfo.empty(); }
  bool HasSystemConfInfo() const { return !FSystemConfInfo.empty(); }
  bool HasPhysicalMemoryArrayInfo() const { return !FPhysicalMemoryArrayInfo.empty(); }
  bool HasMemoryDeviceInfo() const { return !FMemoryDeviceInfo.empty(); }
  bool HasMemoryModuleInfo() const { return !FMemoryModuleInfo.empty(); }
  bool HasGroupAssociationsInfo() const { return !FGroupAssociationsInformation.empty(); }
  bool HasBatteryInfo() const { return !FBatteryInformation.empty(); }
  bool HasMemoryArrayMappedAddressInfo() const { return !FMemoryArrayMappedAddressInformation.empty(); }
  bool HasMemoryDeviceMappedAddressInfo() const { return !FMemoryDeviceMappedAddressInformation.empty(); }
  bool HasBuiltInPointingDeviceInfo() const { return !FBuiltInPointingDeviceInformation.empty(); }
  bool HasVoltageProbeInfo() const { return !FVoltageProbeInformation.empty(); }
  bool HasCoolingDeviceInfo() const { return !FCoolingDeviceInformation.empty(); }
  bool HasTemperatureProbeInfo() const { return !FTemperatureProbeInformation.empty(); }
  bool HasElectricalCurrentProbeInfo() const { return !FElectricalCurrentProbeInformation.empty(); }
  bool HasOnBoardSystemInfo() const { return !FOnBoardSystemInfo.empty(); }
  bool HasMemoryControllerInfo() const { return !FMemoryControllerInfo.empty(); }
  // clang-format on

 private:
  void LoadFromWMI(std::u16string_view RemoteMachine, std::u16string_view UserName,
                   std::u16string_view Password);
  void IndexAndExtract();  // BuildSMBiosTablesList, IndexByType, then LoadSMBIOSTables
  int32_t CountSMBiosTables() const;
  void BuildSMBiosTablesList(std::vector<TSMBiosTableEntry>& list) const;
  void IndexByType();
  std::span<const int32_t> PositionsOf(TSMBiosTablesTypes TableType) const;
  void LoadSMBIOSTables();
  void FreeSMBiosObjects();
  template <typename T, typename Link>
  void Extract(std::vector<T>& objects, Link&& link);
  template <typename T>
  void Extract(std::vector<T>& objects) {
    Extract(objects, [](T&) {});
  }

  TRawSMBIOSData FRawSMBIOSData;
  std::string FDataString;
  std::optional<TBiosInformation> FBiosInfo;
  std::optional<TSystemInformation> FSysInfo;
  std::vector<TBaseBoardInformation> FBaseBoardInfo;
  std::vector<TEnclosureInformation> FEnclosureInfo;
  std::vector<TProcessorInformation> FProcessorInfo;
  std::vector<TCacheInformation> FCacheInfo;
  std::vector<TPortConnectorInformation> FPortConnectorInfo;
  std::vector<TSystemSlotInformation> FSystemSlotInfo;
  std::vector<TSMBiosTableEntry> FSMBiosTablesList;
  // The positions of FSMBiosTablesList grouped by type, in table order within each type: those
  // of type t are FPositionsByType[FTypeStart[t]] up to FPositionsByType[FTypeStart[t + 1]].
  // Built in one pass, so that no lookup walks the list.
  std::vector<int32_t> FPositionsByType;
  std::array<uint32_t, 257> FTypeStart{};
  std::vector<TOEMStringsInformation> FOEMStringsInfo;
  std::vector<TBIOSLanguageInformation> FBIOSLanguageInfo;
  std::vector<TSystemConfInformation> FSystemConfInfo;
  std::vector<TPhysicalMemoryArrayInformation> FPhysicalMemoryArrayInfo;
  std::vector<TMemoryDeviceInformation> FMemoryDeviceInfo;
  std::vector<TBatteryInformation> FBatteryInformation;
  std::vector<TMemoryArrayMappedAddressInformation> FMemoryArrayMappedAddressInformation;
  std::vector<TMemoryDeviceMappedAddressInformation> FMemoryDeviceMappedAddressInformation;
  std::vector<TBuiltInPointingDeviceInformation> FBuiltInPointingDeviceInformation;
  std::vector<TVoltageProbeInformation> FVoltageProbeInformation;
  std::vector<TCoolingDeviceInformation> FCoolingDeviceInformation;
  std::vector<TTemperatureProbeInformation> FTemperatureProbeInformation;
  std::vector<TElectricalCurrentProbeInformation> FElectricalCurrentProbeInformation;
  std::vector<TOnBoardSystemInformation> FOnBoardSystemInfo;
  std::vector<TMemoryControllerInformation> FMemoryControllerInfo;
  std::vector<TMemoryModuleInformation> FMemoryModuleInfo;
  std::vector<TGroupAssociationsInformation> FGroupAssociationsInformation;
};

// "%d.%d" of the two version bytes.
std::u16string FormatSmbiosVersion(uint8_t major, uint8_t minor);

}  // namespace brask::smbios
