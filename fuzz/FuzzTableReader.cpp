// A reader over arbitrary table bytes and version: the index, every presence property, array,
// link, string accessor and decoder of every object, and GetSMBiosString over the index.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>

#include "ExerciseObjects.h"
#include "FuzzCheck.h"
#include "TableInput.h"
#include "smbios/DumpFile.h"
#include "smbios/uSmbiosReader.h"

namespace {

using namespace brask;

void CheckIndex(const smbios::TSmbiosReader& reader, const std::vector<uint8_t>& table) {
  const auto& list = reader.SMBiosTablesList();
  int64_t previous = -1;
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& e = list[i];
    FUZZ_CHECK(e.index > previous);
    previous = e.index;
    const size_t at = static_cast<size_t>(e.index);
    FUZZ_CHECK(at + 4 <= table.size());
    FUZZ_CHECK(e.Header.TableType == table[at] && e.Header.Length == table[at + 1]);
    FUZZ_CHECK(e.Header.Handle == (table[at + 2] | (table[at + 3] << 8)));
    // Nothing is looked at after End-of-Table.
    if (e.Header.TableType == 127) FUZZ_CHECK(i + 1 == list.size());
  }

  int32_t counts[256] = {};
  for (const auto& e : list) ++counts[e.Header.TableType];
  for (int t = 0; t < 128; ++t) {
    const auto type = static_cast<smbios::TSMBiosTablesTypes>(t);
    const int32_t expected = t == 127 ? 0 : counts[t];
    FUZZ_CHECK(reader.GetSMBiosTableEntries(type) == expected);
    // The direct search walks the bytes again: the types present, and Inactive and
    // End-of-Table, which stand for the absent ones when the table lacks them.
    if (counts[t] > 0 || t == 127 || t == 126)
      FUZZ_CHECK(reader.SearchSMBiosTable(type) == reader.GetSMBiosTableNextIndex(type, -1));
    // The iteration protocol visits every structure of the type once, in order, and ends.
    int32_t visited = 0;
    for (int32_t pos = reader.GetSMBiosTableNextIndex(type, -1); pos >= 0;
         pos = reader.GetSMBiosTableNextIndex(type, pos)) {
      FUZZ_CHECK(static_cast<size_t>(pos) < table.size() && table[pos] == t);
      ++visited;
      FUZZ_CHECK(visited <= static_cast<int32_t>(list.size()));
    }
    if (t != 127) FUZZ_CHECK(visited == expected);
  }
}

// Whole-table string lookups: at each structure's string set, at the structure itself (a
// caller's mistake that must stay harmless), and at offsets outside the table.
void CheckGetSMBiosString(const smbios::TSmbiosReader& reader, size_t tableSize) {
  static const int32_t kNumbers[] = {INT_MIN, -1, 0, 1, 2, 3, 4, 5, 8, 254, 255, 256, INT_MAX};
  const auto lookAt = [&](int32_t entry) {
    for (int32_t n : kNumbers) fuzz::ExpectString(reader.GetSMBiosString(entry, n), tableSize);
  };
  for (const auto& e : reader.SMBiosTablesList()) {
    lookAt(e.index + e.Header.Length);
    lookAt(e.index);
  }
  for (int32_t entry :
       {INT_MIN, -1, static_cast<int32_t>(tableSize), static_cast<int32_t>(tableSize) + 1, INT_MAX})
    lookAt(entry);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::TableInput input = fuzz::SplitTableInput(std::span<const uint8_t>(data, size));
  const auto& table = input.raw.SMBIOSTableData;
  smbios::TSmbiosReader reader(input.raw);

  FUZZ_CHECK(reader.RawData().Length == table.size());
  FUZZ_CHECK(reader.SmbiosVersion().size() >= 3);
  CheckIndex(reader, table);
  CheckGetSMBiosString(reader, table.size());
  fuzz::ExerciseAllObjects(reader);

  // The table saved from this reader loads back unchanged.
  const smbios::TRawSMBIOSData again =
      smbios::ParseDump(smbios::SerializeDump(reader.RawData()), "round trip");
  FUZZ_CHECK(again.SMBIOSTableData == table);
  return 0;
}
