// The `brask json` document of a large real table (VMWare.bin: 620 structures).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "inventory/InventoryDocument.h"
#include "smbios/uSmbiosReader.h"

namespace {

// BRASK_FIXTURE_DIR is looked up at run time and wins whenever it is set; BRASK_SHARED_DIR is
// fixed when the bench is built.
std::filesystem::path JsonFixturePath(const char* name) {
  if (const char* dir = std::getenv("BRASK_FIXTURE_DIR")) return std::filesystem::path(dir) / name;
  return std::filesystem::path(BRASK_SHARED_DIR) / "fixtures" / "smbios" / name;
}

// The document from the table in memory: reader, label lines, every structure, the text.
void BM_JsonDocument(benchmark::State& state, brask::inventory::Layout layout) {
  const auto path = JsonFixturePath("VMWare.bin");
  if (!std::filesystem::exists(path)) {
    state.SkipWithError("VMWare.bin not found (set BRASK_FIXTURE_DIR)");
    return;
  }
  // The file is read once, outside the timing. The reader here is a temporary that dies at the end
  // of this statement, so the table is kept in an object of its own.
  const brask::smbios::TRawSMBIOSData data = brask::smbios::TSmbiosReader(path).RawData();
  size_t bytes = 0;
  for (auto _ : state) {
    const brask::smbios::TSmbiosReader reader(data);
    const std::string text = brask::inventory::InventoryJson(reader, {}, {}, layout);
    // The text dies with each iteration, so its size is carried out of the loop for the counter.
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(BM_JsonDocument, Pretty, brask::inventory::Layout::Pretty)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_JsonDocument, Compact, brask::inventory::Layout::Compact)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
