#pragma once
// TSmbiosReader: one copy of an SMBIOS table, the index of its structures and one object per
// structure of the decoded types (DecodedStructures.h). Built complete or not at all; read-only
// afterwards.
//
// Some names here and in the structure classes are kept as the program has always named them,
// misspellings included, because the program's other parts and its users know them so:
// TSmbiosReader, the file name uSmbiosReader, L1Chache/L2Chache/L3Chache, GetProcessorVoltaje,
// and the component names of the main form (FormComponents.h). Do not correct them.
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

#include "smbios/DecodedStructures.h"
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
  // Whether the table has a BIOS (system) structure.
#define BRASK_READER_FIRST_ONLY(Class, Object, Has) \
  bool Has() const {                                \
    return F##Object && !F##Object->Raw().IsNull(); \
  }
  BRASK_FIRST_ONLY_STRUCTURES(BRASK_READER_FIRST_ONLY)
#undef BRASK_READER_FIRST_ONLY

  // One accessor of the objects and one presence test per type of the list, under the names
  // it gives: ProcessorInfo() and HasProcessorInfo(), MemoryDeviceInfo() and
  // HasMemoryDeviceInfo(), and so on.
#define BRASK_READER_ACCESSORS(Class, Objects, Has) \
  const std::vector<Class>& Objects() const {       \
    return F##Objects;                              \
  }                                                 \
  bool Has() const {                                \
    return !F##Objects.empty();                     \
  }
  BRASK_EVERY_STRUCTURE(BRASK_READER_ACCESSORS)
#undef BRASK_READER_ACCESSORS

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
  template <typename T>
  void Extract(std::vector<T>& objects);
  void LinkCaches();
  void LinkArrays();

  TRawSMBIOSData FRawSMBIOSData;
  std::string FDataString;
  std::optional<TBiosInformation> FBiosInfo;
  std::optional<TSystemInformation> FSysInfo;
  std::vector<TSMBiosTableEntry> FSMBiosTablesList;
  // The positions of FSMBiosTablesList grouped by type, in table order within each type: those
  // of type t are FPositionsByType[FTypeStart[t]] up to FPositionsByType[FTypeStart[t + 1]].
  // Built in one pass, so that no lookup walks the list.
  std::vector<int32_t> FPositionsByType;
  std::array<uint32_t, 257> FTypeStart{};
#define BRASK_READER_MEMBER(Class, Objects, Has) std::vector<Class> F##Objects;
  BRASK_EVERY_STRUCTURE(BRASK_READER_MEMBER)
#undef BRASK_READER_MEMBER
};

// "%d.%d" of the two version bytes.
std::u16string FormatSmbiosVersion(uint8_t major, uint8_t minor);

}  // namespace brask::smbios
