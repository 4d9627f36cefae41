#include "smbios/uSmbiosReader.h"

#include <algorithm>

#include "base/Error.h"
#include "base/Utf.h"
#include "platform/ElevatedTableDump.h"
#include "platform/FirmwareTables.h"
#include "platform/Wmi.h"
#include "smbios/DumpFile.h"
#include "smbios/EntryPoint.h"

namespace brask::smbios {

namespace {

const char16_t kRawTablesQuery[] = u"SELECT * FROM MSSmBios_RawSMBiosTables";

// The cache handle of a processor level that has no cache (or whose cache is not described).
constexpr uint16_t kNoCache = 0xFFFF;

// The variant-to-integer conversion of the automation layer: integers as they are, decimal
// text parsed, anything else an error that names the property.
int64_t ToInt64(const platform::WmiValue& value, std::string_view property) {
  if (const auto* i = std::get_if<int64_t>(&value)) return *i;
  if (const auto* s = std::get_if<std::u16string>(&value)) {
    const std::string text = base::Utf16ToUtf8(*s);
    try {
      size_t used = 0;
      const long long v = std::stoll(text, &used, 10);
      if (used == text.size()) return v;
    } catch (const std::exception&) {
    }
    throw base::Error("Could not convert the WMI property " + std::string(property) + " (\"" +
                      text + "\") to an integer");
  }
  const char* kind = std::holds_alternative<platform::WmiNull>(value) ? "Null" : "Array";
  throw base::Error("Could not convert the WMI property " + std::string(property) + " of type (" +
                    kind + ") to an integer");
}

// The table's length as WMI's Size gives it, or as the entry point and the kernel's copy give
// it; checked before it is narrowed to Length: 2^32 + 10 must not pass as 10.
uint32_t CheckedTableLength(int64_t size) {
  if (size < 0)
    throw base::Error("WMI reports a negative SMBIOS table size: " + std::to_string(size) +
                      " bytes");
  if (size > int64_t{kMaxTableBytes})
    throw base::Error("WMI reports an SMBIOS table of " + std::to_string(size) +
                      " bytes, more than the 64 MiB a table may have");
  return static_cast<uint32_t>(size);
}

// The entry point of an object of the Linux stand-in (the kernel's copy, as the file holds it).
EntryPoint KernelEntryPoint(const platform::WmiObject& row) {
  const platform::WmiValue bytes = row.Get(platform::kEntryPointProperty);
  const auto* array = std::get_if<std::vector<uint8_t>>(&bytes);
  if (auto ep = array ? ParseEntryPoint(*array) : std::nullopt) return *ep;
  const platform::WmiValue file = row.Get(platform::kEntryPointFileProperty);
  const auto* name = std::get_if<std::u16string>(&file);
  throw base::Error("Cannot read " +
                    (name ? base::Utf16ToUtf8(*name) : std::string("the entry point")) +
                    ": it is not an SMBIOS entry point (no \"_SM_\" or \"_SM3_\" anchor)");
}

// A version byte of the raw-tables class; 0 (unknown) when the class lacks the property.
uint8_t VersionByte(const platform::WmiObject& row, std::u16string_view property) {
  if (!row.Has(property)) return 0;
  return static_cast<uint8_t>(ToInt64(row.Get(property), base::Utf16ToUtf8(property)));
}

size_t ElementCount(const platform::WmiValue& array) {
  if (const auto* bytes = std::get_if<std::vector<uint8_t>>(&array)) return bytes->size();
  if (const auto* ints = std::get_if<std::vector<int64_t>>(&array)) return ints->size();
  return 0;
}

// How a table byte (or a wider WMI element) shows in the data string.
char Printable(int64_t v) {
  return v >= 32 && v <= 126 ? static_cast<char>(v) : '.';
}

// This machine's table as `brask dump -` run with the administrator's rights hands it over;
// nullopt when there is no such run or its output is no dump.
std::optional<TRawSMBIOSData> ReadWithAdministratorRights() {
  const auto bytes = platform::ElevatedTableDump(8 + kMaxTableBytes);
  if (!bytes) return std::nullopt;
  try {
    return ParseDump(*bytes, "the table read with administrator rights");
  } catch (const base::Error&) {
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

// The objects of one type by their structures' handles, for the links; of several objects with
// one handle, the first in table order.
template <typename T>
class FirstByHandle {
 public:
  explicit FirstByHandle(std::vector<T>& objects) {
    byHandle_.reserve(objects.size());
    for (T& object : objects) byHandle_.emplace_back(object.Raw().Handle(), &object);
    std::stable_sort(byHandle_.begin(), byHandle_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  const T* Find(uint16_t handle) const {
    const auto it = std::lower_bound(byHandle_.begin(), byHandle_.end(), handle,
                                     [](const auto& entry, uint16_t h) { return entry.first < h; });
    return it != byHandle_.end() && it->first == handle ? it->second : nullptr;
  }

 private:
  std::vector<std::pair<uint16_t, const T*>> byHandle_;
};

}  // namespace

std::u16string FormatSmbiosVersion(uint8_t major, uint8_t minor) {
  return base::Utf8ToUtf16(std::to_string(major) + "." + std::to_string(minor));
}

TSmbiosReader::TSmbiosReader(bool LoadBiosData) {
  if (!LoadBiosData) return;
  try {
    LoadFromWMI(u"", u"", u"");
  } catch (const base::AccessDenied&) {
    // Only a good table from the administrator's run replaces the error (cancel, failure and
    // a helper's garbage all leave it as it was); when no password dialog could be shown, the
    // error that says so takes its place.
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
  platform::WmiValue array;
  if (row->Has(platform::kEntryPointProperty)) {
    // Linux: the versions and the table's length are the entry point's. Its length is exact for
    // "_SM_" and a maximum for "_SM3_"; the kernel copies that much, or (for "_SM3_", by newer
    // kernels) only up to End-of-Table: the table is what the file holds, never more than the
    // entry point allows.
    const EntryPoint ep = KernelEntryPoint(*row);
    array = row->Get(u"SMBiosData");
    raw.Length = CheckedTableLength(
        std::min<int64_t>(ep.tableLength, static_cast<int64_t>(ElementCount(array))));
    raw.DmiRevision = ep.revision;
    raw.SMBIOSMajorVersion = ep.major;
    raw.SMBIOSMinorVersion = ep.minor;
  } else {
    // Windows gives the table's length and versions. Wine's class has SMBiosData alone, null
    // when the system shows no table: then the table is the array, its versions unknown (0.0,
    // as with no table), and the structures' own lengths decide which fields they hold.
    const bool sized = row->Has(u"Size");
    array = row->Get(u"SMBiosData");
    if (!sized && std::holds_alternative<platform::WmiNull>(array)) return;  // no table
    raw.Length = CheckedTableLength(sized ? ToInt64(row->Get(u"Size"), "Size")
                                          : static_cast<int64_t>(ElementCount(array)));
    raw.DmiRevision = VersionByte(*row, u"DmiRevision");
    raw.SMBIOSMajorVersion = VersionByte(*row, u"SMBIOSMajorVersion");
    raw.SMBIOSMinorVersion = VersionByte(*row, u"SMBIOSMinorVersion");
  }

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
    throw base::Error("The WMI property SMBiosData holds no array of bytes");
  }
  FRawSMBIOSData = std::move(raw);
  FDataString = std::move(dataString);
}

void TSmbiosReader::IndexAndExtract() {
  BuildSMBiosTablesList(FSMBiosTablesList);
  IndexByType();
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

void TSmbiosReader::IndexByType() {
  // A counting sort by type: it keeps the table order within each type.
  FTypeStart.fill(0);
  for (const auto& entry : FSMBiosTablesList) ++FTypeStart[entry.Header.TableType + 1u];
  for (size_t type = 1; type < FTypeStart.size(); ++type) FTypeStart[type] += FTypeStart[type - 1];
  std::array<uint32_t, 256> next;
  std::copy_n(FTypeStart.begin(), next.size(), next.begin());
  FPositionsByType.resize(FSMBiosTablesList.size());
  for (const auto& entry : FSMBiosTablesList)
    FPositionsByType[next[entry.Header.TableType]++] = entry.index;
}

std::span<const int32_t> TSmbiosReader::PositionsOf(TSMBiosTablesTypes TableType) const {
  const auto type = static_cast<uint8_t>(TableType);
  return std::span<const int32_t>(FPositionsByType)
      .subspan(FTypeStart[type], FTypeStart[type + 1u] - FTypeStart[type]);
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
  // Positions grow through the table, so the first one after Offset is found by halving.
  const auto positions = PositionsOf(TableType);
  const auto next = std::upper_bound(positions.begin(), positions.end(), Offset);
  return next == positions.end() ? -1 : *next;
}

int32_t TSmbiosReader::GetSMBiosTableEntries(TSMBiosTablesTypes TableType) const {
  if (TableType == TSMBiosTablesTypes::EndofTable) return 0;
  return static_cast<int32_t>(PositionsOf(TableType).size());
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
  const auto positions = PositionsOf(T::kType);
  objects.clear();
  objects.resize(positions.size());
  for (size_t slot = 0; slot < positions.size(); ++slot)
    objects[slot].Raw() = TRawStructure(table, static_cast<size_t>(positions[slot]));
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

#define BRASK_EXTRACT(Class, Objects, Has) Extract(F##Objects);
  BRASK_EVERY_STRUCTURE(BRASK_EXTRACT)
#undef BRASK_EXTRACT
  // The objects stay where they are from here on, so links to them hold.
  LinkCaches();
  LinkArrays();
}

void TSmbiosReader::LinkCaches() {
  const FirstByHandle caches(FCacheInfo);
  for (TProcessorInformation& cpu : FProcessorInfo) {
    // 0000h is a handle like any other; FFFFh says the level has no cache. A processor too
    // short for the field (before SMBIOS 2.1) links nothing.
    const auto cache = [&](size_t offset) -> const TCacheInformation* {
      const auto& raw = cpu.RAWProcessorInformation;
      if (!raw.Has(offset, 2) || raw.Word(offset) == kNoCache) return nullptr;
      return caches.Find(raw.Word(offset));
    };
    cpu.L1Chache = cache(0x1A);
    cpu.L2Chache = cache(0x1C);
    cpu.L3Chache = cache(0x1E);
  }
}

void TSmbiosReader::LinkArrays() {
  const FirstByHandle arrays(FPhysicalMemoryArrayInfo);
  for (TMemoryDeviceInformation& device : FMemoryDeviceInfo) {
    const uint16_t handle = device.RAWMemoryDeviceInfo.Word(0x04);
    device.PhysicalMemoryArray = handle == 0 ? nullptr : arrays.Find(handle);
  }
}

void TSmbiosReader::FreeSMBiosObjects() {
  FBiosInfo.reset();
  FSysInfo.reset();
#define BRASK_FREE(Class, Objects, Has) F##Objects.clear();
  BRASK_EVERY_STRUCTURE(BRASK_FREE)
#undef BRASK_FREE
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
  const auto image = ReadDumpBytes(FileName, size_t{1} << 30);
  auto data = FindEntryPointInImage(image);
  if (!data) return false;
  FreeSMBiosObjects();
  FSMBiosTablesList.clear();
  FDataString.clear();
  FRawSMBIOSData = std::move(*data);
  IndexAndExtract();
  return true;
}

}  // namespace brask::smbios
