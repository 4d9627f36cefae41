// Indexing a table and making its objects: the time per structure must stay the same from
// 10,000 to 100,000 structures (linear growth), and the real tables must stay as fast.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFixtures.h"
#include "smbios/DumpFile.h"
#include "smbios/uSmbiosReader.h"

namespace {

using brask::bench::FixtureDir;

// Appends one structure: a zero-filled formatted area of `length` bytes with its header, the
// given WORD fields, and a string set of one string (or none).
void AddStructure(std::vector<uint8_t>& table, uint8_t type, uint8_t length, uint16_t handle,
                  std::initializer_list<std::pair<size_t, uint16_t>> words,
                  const std::string& text) {
  const size_t start = table.size();
  table.resize(start + length, 0);
  table[start] = type;
  table[start + 1] = length;
  table[start + 2] = static_cast<uint8_t>(handle);
  table[start + 3] = static_cast<uint8_t>(handle >> 8);
  for (const auto& [offset, value] : words) {
    table[start + offset] = static_cast<uint8_t>(value);
    table[start + offset + 1] = static_cast<uint8_t>(value >> 8);
  }
  table.insert(table.end(), text.begin(), text.end());
  if (!text.empty()) table.push_back(0);
  table.push_back(0);
  if (text.empty()) table.push_back(0);
}

brask::smbios::TRawSMBIOSData Table(std::vector<uint8_t> bytes) {
  AddStructure(bytes, 127, 4, 0xFEFF, {}, "");
  brask::smbios::TRawSMBIOSData data;
  data.SMBIOSMajorVersion = 3;
  data.SMBIOSMinorVersion = 0;
  data.Length = static_cast<uint32_t>(bytes.size());
  data.SMBIOSTableData = std::move(bytes);
  return data;
}

// One memory array and `count` - 1 memory devices in it, each with its locator string: a
// server with very many sockets, or a table a fuzzer made.
brask::smbios::TRawSMBIOSData MemoryDevices(int count) {
  std::vector<uint8_t> bytes;
  AddStructure(bytes, 16, 0x17, 0x1000, {{0x0D, static_cast<uint16_t>(count - 1)}}, "");
  for (int i = 1; i < count; ++i)
    AddStructure(bytes, 17, 0x28, static_cast<uint16_t>(0x2000 + i),
                 {{0x04, 0x1000}, {0x0C, 8192}, {0x10, 0x0110}}, "DIMM " + std::to_string(i));
  return Table(std::move(bytes));
}

// Half caches, half processors, caches first; each processor links its own L1, an L2 shared
// with its neighbour and an L3 shared by eight. Cache handles stay unique (below FF00h).
brask::smbios::TRawSMBIOSData ProcessorsAndCaches(int count) {
  const int caches = count / 2, processors = count - caches;
  const auto cacheHandle = [](int i) { return static_cast<uint16_t>(0x0100 + i); };
  std::vector<uint8_t> bytes;
  for (int i = 0; i < caches; ++i) AddStructure(bytes, 7, 0x13, cacheHandle(i), {}, "Cache");
  for (int i = 0; i < processors; ++i) {
    const int own = i % caches;
    AddStructure(
        bytes, 4, 0x30, static_cast<uint16_t>(i),
        {{0x1A, cacheHandle(own)}, {0x1C, cacheHandle(own ^ 1)}, {0x1E, cacheHandle(own / 8 * 8)}},
        "CPU" + std::to_string(i));
  }
  return Table(std::move(bytes));
}

void IndexTable(benchmark::State& state, const brask::smbios::TRawSMBIOSData& data) {
  size_t structures = 0;
  for (auto _ : state) {
    const brask::smbios::TSmbiosReader reader(data);
    structures = reader.SMBiosTablesList().size();
    benchmark::DoNotOptimize(reader.MemoryDeviceInfo().data());
  }
  state.counters["structures"] = static_cast<double>(structures);
  // Seconds per structure: the figure that must not grow with the table.
  state.counters["per_structure"] = benchmark::Counter(
      static_cast<double>(structures),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_IndexMemoryDevices(benchmark::State& state) {
  IndexTable(state, MemoryDevices(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_IndexMemoryDevices)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_IndexProcessorsAndCaches(benchmark::State& state) {
  IndexTable(state, ProcessorsAndCaches(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_IndexProcessorsAndCaches)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Every real table of the fixtures, indexed from memory.
const bool registeredRealTables = [] {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(FixtureDir(), error))
    if (entry.path().extension() != ".md") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    brask::smbios::TRawSMBIOSData data;
    try {
      data = brask::smbios::LoadDumpFile(file);
    } catch (const std::exception&) {
      continue;
    }
    benchmark::RegisterBenchmark(("BM_IndexRealTable/" + file.filename().string()).c_str(),
                                 [data](benchmark::State& state) { IndexTable(state, data); })
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
