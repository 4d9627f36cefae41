// The detailed report of a large real table (VMWare.bin: 620 structures).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "BenchFixtures.h"
#include "report/DetailReport.h"
#include "smbios/uSmbiosReader.h"

namespace {

using brask::bench::FixturePath;

// Counts what it gets, so that no line can be optimised away.
class CountingSink : public brask::report::ReportSink {
 public:
  void AddLine(std::u16string_view line) override {
    ++lines;
    characters += line.size();
  }
  size_t lines = 0, characters = 0;
};

void RunReport(benchmark::State& state, const brask::smbios::TSmbiosReader& reader) {
  CountingSink sink;
  brask::report::WriteDetailReport(reader, sink, {});
  benchmark::DoNotOptimize(sink.characters);
  state.counters["lines"] = static_cast<double>(sink.lines);
}

// What one opening of the second tab costs once the table is in memory.
void BM_ReaderAndReport(benchmark::State& state) {
  const auto path = FixturePath("VMWare.bin");
  if (!std::filesystem::exists(path)) {
    state.SkipWithError("VMWare.bin not found (set BRASK_FIXTURE_DIR)");
    return;
  }
  const brask::smbios::TSmbiosReader loaded(path);
  const brask::smbios::TRawSMBIOSData data = loaded.RawData();
  for (auto _ : state) {
    const brask::smbios::TSmbiosReader reader(data);
    RunReport(state, reader);
  }
}
BENCHMARK(BM_ReaderAndReport)->Unit(benchmark::kMicrosecond);

// The same with the dump file read and parsed each time.
void BM_FileReaderAndReport(benchmark::State& state) {
  const auto path = FixturePath("VMWare.bin");
  if (!std::filesystem::exists(path)) {
    state.SkipWithError("VMWare.bin not found (set BRASK_FIXTURE_DIR)");
    return;
  }
  for (auto _ : state) {
    const brask::smbios::TSmbiosReader reader(path);
    RunReport(state, reader);
  }
}
BENCHMARK(BM_FileReaderAndReport)->Unit(benchmark::kMicrosecond);

}  // namespace
