#include "smbios/uSmbiosReader.h"

#include <type_traits>

#include "platform/ElevatedTableDump.h"
#include "platform/Error.h"
#include "platform/Utf.h"
#include "platform/Wmi.h"
#include "smbios/DumpFile.h"

namespace brask {

namespace {

const char16_t kRawTablesQuery[] = u"SELECT * FROM MSSmBios_RawSMBiosTables";

// The variant-to-integer conversion of the automation layer: integers as they are, decimal
// text parsed, anything else an error that names the property.
int64_t ToInt64(const platform::WmiValue& value, std::string_view property) {
  if (const auto* i = std::get_if<int64_t>(&value)) return *i;
  if (const auto* s = std::get_if<std::u16string>(&value)) {
    const std::string text = Utf16ToUtf8(*s);
    try {
      size_t used = 0;
      const long long v = std::stoll(text, &used, 10);
      if (used == text.size()) return v;
    } catch (const std::exception&) {
    }
    throw Error("Could not convert the WMI property " + std::string(property) + " (\"" + text +
                "\") to an integer");
  }
  const char* kind = std::holds_alternative<platform::WmiNull>(value) ? "Null" : "Array";
  throw Error("Could not convert the WMI property " + std::string(property) + " of type (" + kind +
              ") to an integer");
}

// How a table byte (or a wider WMI element) shows in the data string.
char Printable(int64_t v) {
  return v >= 32 && v <= 126 ? static_cast<char>(v) : '.';
}

// This machine's table as `brask dump -` run with the administrator's rights hands it over;
// nullopt when there is no such run or its output is no dump.
std::optional<TRawSMBIOSData> ReadWithAdministratorRights() {
  const auto bytes = platform::ElevatedTableDump(8 + kMaxDumpTableBytes);
  if (!bytes) return std::nullopt;
  try {
    return ParseDump(*bytes, "the table read with administrator rights");
  } catch (const Error&) {
    return std::nullopt;
  }
}

// Calls `record(position)` for every structure the walk records, in table order.
template <typename Record>
void WalkTable(const std::vector<uint8_t>& data, Record&& record) {
  const int64_t size = static_cast<int64_t>(data.size());
  int64_t pos = 0;
  while (true) {
    if (size - pos < 4) return;
    const uint8_t type = data[static_cast<size_t>(pos)];
    const uint8_t length = data[static_cast<size_t>(pos) + 1];
    if (!record(pos)) return;
    if (type == 127) return;
    pos += length;
    if (pos + 1 > size) return;
    while (true) {  // find the double zero that ends the string set
      if (pos + 1 >= size) return;
      if (data[static_cast<size_t>(pos)] == 0 && data[static_cast<size_t>(pos) + 1] == 0) break;
      ++pos;
    }
    pos += 2;
    if (pos > size) return;
  }
}

}  // namespace

std::u16string FormatSmbiosVersion(uint8_t major, uint8_t minor) {
  return Utf8ToUtf16(std::to_string(major) + "." + std::to_string(minor));
}

TSmbiosReader::TSmbiosReader(bool LoadBiosData) {
  if (!LoadBiosData) return;
  try {
    LoadFromWMI(u"", u"", u"");
  } catch (const AccessDenied&) {
    // Only a good table from the administrator's run replaces the error (cancel, failure and
    // a helper's garbage all leave it as it was).
    auto elevated = ReadWithAdministratorRights();
    if (!elevated) throw;
    FDataString.clear();
    for (const uint8_t b : elevated->SMBIOSTableData) FDataString.push_back(Printable(b));
    FRawSMBIOSData = std::move(*elevated);
  }
  IndexAndExtract();
}

TSmbiosReader::TSmbiosReader(const std::filesystem::path& FileName) {
  LoadFromFile(FileName);
}

TSmbiosReader::TSmbiosReader(std::u16string_view RemoteMachine, std::u16string_view UserName,
                             std::u16string_view Password) {
  LoadFromWMI(RemoteMachine, UserName, Password);
  IndexAndExtract();
}

TSmbiosReader::TSmbiosReader(TRawSMBIOSData data) {
  FRawSMBIOSData = std::move(data);
  FRawSMBIOSData.Length = static_cast<uint32_t>(FRawSMBIOSData.SMBIOSTableData.size());
  IndexAndExtract();
}

TSmbiosReader::~TSmbiosReader() {
  FreeSMBiosObjects();
}

void TSmbiosReader::LoadFromWMI(std::u16string_view RemoteMachine, std::u16string_view UserName,
                                std::u16string_view Password) {
  FRawSMBIOSData = TRawSMBIOSData{};
  FDataString.clear();
  auto locator = platform::CreateWmiLocator();
  auto services = RemoteMachine.empty()
                      ? locator->ConnectServer(u"localhost", u"root\\WMI", u"", u"")
                      : locator->ConnectServer(RemoteMachine, u"root\\WMI", UserName, Password);
  auto rows = services->ExecQuery(kRawTablesQuery, u"WQL", platform::kWbemFlagForwardOnly);
  auto row = rows->Next();
  if (!row) return;  // no instance: no table

  TRawSMBIOSData raw;
  // Checked before it is narrowed to Length: 2^32 + 10 must not pass as 10.
  const int64_t size = ToInt64(row->Get(u"Size"), "Size");
  if (size < 0 || size > int64_t{kMaxDumpTableBytes})
    throw Error("WMI reports an SMBIOS table of " + std::to_string(size) +
                " bytes; a table may have 0 to 64 MiB");
  raw.Length = static_cast<uint32_t>(size);
  raw.DmiRevision = static_cast<uint8_t>(ToInt64(row->Get(u"DmiRevision"), "DmiRevision"));
  raw.SMBIOSMajorVersion =
      static_cast<uint8_t>(ToInt64(row->Get(u"SMBIOSMajorVersion"), "SMBIOSMajorVersion"));
  raw.SMBIOSMinorVersion =
      static_cast<uint8_t>(ToInt64(row->Get(u"SMBIOSMinorVersion"), "SMBIOSMinorVersion"));
  const platform::WmiValue array = row->Get(u"SMBiosData");

  // Bytes the array does not cover stay 0; elements past Length are not copied.
  raw.SMBIOSTableData.assign(raw.Length, 0);
  std::string dataString;
  const auto copy = [&](const auto& elements) {
    const size_t n = std::min<size_t>(elements.size(), raw.Length);
    dataString.reserve(n);
    for (size_t i = 0; i < n; ++i) {
      const int64_t v = static_cast<int64_t>(elements[i]);
      raw.SMBIOSTableData[i] = static_cast<uint8_t>(v);
      dataString.push_back(Printable(v));
    }
  };
  if (const auto* bytes = std::get_if<std::vector<uint8_t>>(&array)) {
    copy(*bytes);
  } else if (const auto* ints = std::get_if<std::vector<int64_t>>(&array)) {
    copy(*ints);
  } else {
    throw Error("The WMI property SMBiosData holds no array of bytes");
  }
  FRawSMBIOSData = std::move(raw);
  FDataString = std::move(dataString);
}

void TSmbiosReader::IndexAndExtract() {
  BuildSMBiosTablesList(FSMBiosTablesList);
  LoadSMBIOSTables();
}

int32_t TSmbiosReader::CountSMBiosTables() const {
  int32_t count = 0;
  WalkTable(FRawSMBIOSData.SMBIOSTableData, [&](int64_t) {
    ++count;
    return true;
  });
  return count;
}

void TSmbiosReader::BuildSMBiosTablesList(std::vector<TSMBiosTableEntry>& list) const {
  const auto& data = FRawSMBIOSData.SMBIOSTableData;
  list.assign(static_cast<size_t>(CountSMBiosTables()), TSMBiosTableEntry{});
  size_t slot = 0;
  WalkTable(data, [&](int64_t pos) {
    if (slot >= list.size()) return false;
    const size_t p = static_cast<size_t>(pos);
    TSMBiosTableEntry& entry = list[slot++];
    entry.Header.TableType = data[p];
    entry.Header.Length = data[p + 1];
    entry.Header.Handle = static_cast<uint16_t>(data[p + 2] | (data[p + 3] << 8));
    entry.index = static_cast<int32_t>(pos);
    return true;
  });
}

int32_t TSmbiosReader::SearchSMBiosTable(TSMBiosTablesTypes TableType) const {
  const auto& data = FRawSMBIOSData.SMBIOSTableData;
  int32_t found = -1;
  WalkTable(data, [&](int64_t pos) {
    if (data[static_cast<size_t>(pos)] == static_cast<uint8_t>(TableType)) {
      found = static_cast<int32_t>(pos);
      return false;
    }
    return true;
  });
  return found;
}

int32_t TSmbiosReader::GetSMBiosTableNextIndex(TSMBiosTablesTypes TableType, int32_t Offset) const {
  for (const auto& entry : FSMBiosTablesList)
    if (entry.Header.TableType == static_cast<uint8_t>(TableType) && entry.index > Offset)
      return entry.index;
  return -1;
}

int32_t TSmbiosReader::GetSMBiosTableEntries(TSMBiosTablesTypes TableType) const {
  if (TableType == TSMBiosTablesTypes::EndofTable) return 0;
  int32_t count = 0;
  for (const auto& entry : FSMBiosTablesList)
    if (entry.Header.TableType == static_cast<uint8_t>(TableType)) ++count;
  return count;
}

std::string TSmbiosReader::GetSMBiosString(int32_t Entry, int32_t index) const {
  return ExtractSMBiosString(FRawSMBIOSData.SMBIOSTableData, Entry, index);
}

std::u16string TSmbiosReader::SmbiosVersion() const {
  return FormatSmbiosVersion(FRawSMBIOSData.SMBIOSMajorVersion, FRawSMBIOSData.SMBIOSMinorVersion);
}

template <typename T>
void TSmbiosReader::Extract(std::vector<T>& objects) {
  const std::span<const uint8_t> table(FRawSMBIOSData.SMBIOSTableData);
  objects.clear();
  objects.resize(static_cast<size_t>(GetSMBiosTableEntries(T::kType)));
  size_t slot = 0;
  for (int32_t pos = GetSMBiosTableNextIndex(T::kType, -1); pos >= 0 && slot < objects.size();
       pos = GetSMBiosTableNextIndex(T::kType, pos)) {
    T& object = objects[slot++];
    object.Raw() = TRawStructure(table, static_cast<size_t>(pos));
    if constexpr (std::is_same_v<T, TProcessorInformation>) {
      const auto cache = [&](size_t offset) -> const TCacheInformation* {
        const uint16_t handle = object.RAWProcessorInformation.Word(offset);
        if (handle == 0) return nullptr;
        for (const auto& c : FCacheInfo)
          if (c.RAWCacheInformation.Handle() == handle) return &c;
        return nullptr;
      };
      object.L1Chache = cache(0x1A);
      object.L2Chache = cache(0x1C);
      object.L3Chache = cache(0x1E);
    } else if constexpr (std::is_same_v<T, TMemoryDeviceInformation>) {
      const uint16_t handle = object.RAWMemoryDeviceInfo.Word(0x04);
      if (handle != 0)
        for (const auto& a : FPhysicalMemoryArrayInfo)
          if (a.RAWPhysicalMemoryArrayInformation.Handle() == handle) {
            object.PhysicalMemoryArray = &a;
            break;
          }
    }
  }
}

void TSmbiosReader::LoadSMBIOSTables() {
  FreeSMBiosObjects();
  const std::span<const uint8_t> table(FRawSMBIOSData.SMBIOSTableData);
  FBiosInfo.emplace();
  FSysInfo.emplace();
  if (const int32_t pos = GetSMBiosTableNextIndex(TSMBiosTablesTypes::BIOSInformation, -1);
      pos >= 0)
    FBiosInfo->RAWBiosInformation = TRawStructure(table, static_cast<size_t>(pos));
  if (const int32_t pos = GetSMBiosTableNextIndex(TSMBiosTablesTypes::SystemInformation, -1);
      pos >= 0)
    FSysInfo->RAWSystemInformation = TRawStructure(table, static_cast<size_t>(pos));

  // Caches before processors and arrays before devices, so that the links find them.
  Extract(FOEMStringsInfo);
  Extract(FBaseBoardInfo);
  Extract(FEnclosureInfo);
  Extract(FCacheInfo);
  Extract(FProcessorInfo);
  Extract(FPortConnectorInfo);
  Extract(FSystemSlotInfo);
  Extract(FBIOSLanguageInfo);
  Extract(FSystemConfInfo);
  Extract(FPhysicalMemoryArrayInfo);
  Extract(FMemoryDeviceInfo);
  Extract(FMemoryModuleInfo);
  Extract(FGroupAssociationsInformation);
  Extract(FBatteryInformation);
  Extract(FMemoryArrayMappedAddressInformation);
  Extract(FMemoryDeviceMappedAddressInformation);
  Extract(FBuiltInPointingDeviceInformation);
  Extract(FVoltageProbeInformation);
  Extract(FCoolingDeviceInformation);
  Extract(FTemperatureProbeInformation);
  Extract(FElectricalCurrentProbeInformation);
  Extract(FOnBoardSystemInfo);
  Extract(FMemoryControllerInfo);
}

void TSmbiosReader::FreeSMBiosObjects() {
  FBiosInfo.reset();
  FSysInfo.reset();
  // Devices and processors first: they point at arrays and caches.
  FMemoryDeviceInfo.clear();
  FProcessorInfo.clear();
  FOEMStringsInfo.clear();
  FBaseBoardInfo.clear();
  FEnclosureInfo.clear();
  FCacheInfo.clear();
  FPortConnectorInfo.clear();
  FSystemSlotInfo.clear();
  FBIOSLanguageInfo.clear();
  FSystemConfInfo.clear();
  FPhysicalMemoryArrayInfo.clear();
  FMemoryModuleInfo.clear();
  FGroupAssociationsInformation.clear();
  FBatteryInformation.clear();
  FMemoryArrayMappedAddressInformation.clear();
  FMemoryDeviceMappedAddressInformation.clear();
  FBuiltInPointingDeviceInformation.clear();
  FVoltageProbeInformation.clear();
  FCoolingDeviceInformation.clear();
  FTemperatureProbeInformation.clear();
  FElectricalCurrentProbeInformation.clear();
  FOnBoardSystemInfo.clear();
  FMemoryControllerInfo.clear();
}

void TSmbiosReader::SaveToFile(const std::filesystem::path& FileName) const {
  SaveDumpFile(FileName, FRawSMBIOSData);
}

void TSmbiosReader::LoadFromFile(const std::filesystem::path& FileName) {
  TRawSMBIOSData data = LoadDumpFile(FileName);  // throws before anything changes
  FreeSMBiosObjects();
  FSMBiosTablesList.clear();
  FDataString.clear();
  FRawSMBIOSData = std::move(data);
  IndexAndExtract();
}

bool TSmbiosReader::FindAndLoadFromFile(const std::filesystem::path& FileName) {
  const auto image = ReadWholeFile(FileName, size_t{1} << 30);
  auto data = FindEntryPointInImage(image);
  if (!data) return false;
  FreeSMBiosObjects();
  FSMBiosTablesList.clear();
  FDataString.clear();
  FRawSMBIOSData = std::move(*data);
  IndexAndExtract();
  return true;
}

}  // namespace brask
