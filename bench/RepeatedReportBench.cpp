// Building the reader and the whole report over and over: every run must say the same, and the
// heap in use and the resident memory after the runs are what they were after the first few.
// The figures are the C library's, so only where it is glibc on Linux; under AddressSanitizer
// (the tests' leak check) the allocator is another one and they would mean nothing.
#include <cstdlib>  // defines __GLIBC__ where the C library is glibc
#if defined(__linux__) && defined(__GLIBC__)
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "BenchFixtures.h"
#include "report/DetailReport.h"
#include "smbios/uSmbiosReader.h"

namespace {

using brask::bench::FixturePath;

double ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024;
}

double HeapInUse() {
  return static_cast<double>(mallinfo2().uordblks);
}

// Folds every line into a hash, so runs can be compared without keeping their text.
class HashingSink : public brask::report::ReportSink {
 public:
  void AddLine(std::u16string_view line) override {
    hash = hash * 1099511628211u ^ std::hash<std::u16string_view>()(line);
    ++lines;
  }
  size_t hash = 14695981039346656037u;
  size_t lines = 0;
};

HashingSink ReadAndReport(const std::filesystem::path& file) {
  const brask::smbios::TSmbiosReader reader(file);
  HashingSink sink;
  brask::report::WriteDetailReport(reader, sink,
                                   [] { return std::u16string(u"NAME: Adapter\r\n"); });
  return sink;
}

// A thousand runs on the largest table. heap_growth and resident_growth (bytes, KiB) stay near
// 0: a leak of one small block per run would add tens of kilobytes.
void BM_RepeatedReportHeapAndResident(benchmark::State& state) {
  const auto file = FixturePath("VMWare.bin");
  if (!std::filesystem::exists(file)) {
    state.SkipWithError("VMWare.bin not found (set BRASK_FIXTURE_DIR)");
    return;
  }
  // A few runs first, so that whatever is made once per process is made.
  const HashingSink first = ReadAndReport(file);
  for (int i = 0; i < 10; ++i) ReadAndReport(file);
  malloc_trim(0);
  const double heapBefore = HeapInUse(), residentBefore = ResidentKiB();

  for (auto _ : state) {
    const HashingSink run = ReadAndReport(file);
    if (run.lines != first.lines || run.hash != first.hash) {
      state.SkipWithError("a run wrote another report than the first");
      return;
    }
  }
  malloc_trim(0);
  state.counters["lines"] = static_cast<double>(first.lines);
  state.counters["heap_before"] = heapBefore;
  state.counters["heap_growth"] = HeapInUse() - heapBefore;
  state.counters["resident_before_KiB"] = residentBefore;
  state.counters["resident_growth_KiB"] = ResidentKiB() - residentBefore;
}
BENCHMARK(BM_RepeatedReportHeapAndResident)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
#endif
