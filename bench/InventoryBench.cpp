// The inventory servers' documents of a large real table (VMWare.bin: 620 structures, 128
// processors, 128 memory devices), from the table in memory: reader, one reading of the
// machine, the text.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchFixtures.h"
#include "inventory/GlpiInventory.h"
#include "inventory/OcsInventory.h"
#include "smbios/uSmbiosReader.h"

namespace {

using Writer = std::string (*)(const brask::inventory::MachineInventory&);

void BM_InventoryDocument(benchmark::State& state, Writer writer) {
  const auto path = brask::bench::FixturePath("VMWare.bin");
  if (!std::filesystem::exists(path)) {
    state.SkipWithError("VMWare.bin not found (set BRASK_FIXTURE_DIR)");
    return;
  }
  const brask::smbios::TRawSMBIOSData data = brask::smbios::TSmbiosReader(path).RawData();
  size_t bytes = 0;
  for (auto _ : state) {
    const brask::smbios::TSmbiosReader reader(data);
    const std::string text = writer({reader, std::nullopt, std::nullopt, std::nullopt});
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(BM_InventoryDocument, Glpi, &brask::inventory::GlpiInventoryJson)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_InventoryDocument, Ocs, &brask::inventory::OcsInventoryXml)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
