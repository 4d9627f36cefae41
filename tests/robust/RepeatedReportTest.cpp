// Building the reader and the whole report over and over neither leaks nor grows: the heap in
// use and the resident memory after a thousand runs are what they were after the first few,
// and every run says the same. Under AddressSanitizer or valgrind the allocator is not the C
// library's (the heap figure stays 0) and keeps freed blocks back for a while, so the memory
// figures mean nothing there; those tools check for leaks themselves when the program ends.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "report/DetailReport.h"
#include "support/Fixtures.h"

namespace brask::test {
namespace {

size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

size_t HeapInUse() {
  return mallinfo2().uordblks;
}

// Folds every line into a hash, so runs can be compared without keeping their text.
class HashingSink : public ReportSink {
 public:
  void AddLine(std::u16string_view line) override {
    hash = hash * 1099511628211u ^ std::hash<std::u16string_view>()(line);
    ++lines;
  }
  size_t hash = 14695981039346656037u;
  size_t lines = 0;
};

HashingSink ReadAndReport(const std::filesystem::path& file) {
  const TSmbiosReader reader(file);
  HashingSink sink;
  WriteDetailReport(reader, sink, [] { return std::u16string(u"NAME: Adapter\r\n"); });
  return sink;
}

TEST(RepeatedReport, AThousandRunsOnTheLargestTableNeitherLeakNorGrow) {
  BRASK_REQUIRE_FIXTURES();
  const auto file = Fixture("VMWare.bin");
  const int runs = std::getenv("BRASK_REPEAT") ? std::atoi(std::getenv("BRASK_REPEAT")) : 1000;

  // A few runs first, so that whatever is made once per process is made.
  const HashingSink first = ReadAndReport(file);
  for (int i = 0; i < 10; ++i) ReadAndReport(file);
  malloc_trim(0);
  const size_t heapBefore = HeapInUse(), residentBefore = ResidentBytes();

  for (int i = 0; i < runs; ++i) {
    const HashingSink run = ReadAndReport(file);
    ASSERT_EQ(run.lines, first.lines) << "run " << i;
    ASSERT_EQ(run.hash, first.hash) << "run " << i;
  }
  malloc_trim(0);
  const size_t heapAfter = HeapInUse(), residentAfter = ResidentBytes();
  RecordProperty("heap_before", std::to_string(heapBefore));
  RecordProperty("heap_after", std::to_string(heapAfter));
  RecordProperty("resident_before", std::to_string(residentBefore));
  RecordProperty("resident_after", std::to_string(residentAfter));
  std::printf(
      "%d runs, %zu report lines each: heap in use %zu -> %zu bytes, resident %zu -> %zu KiB\n",
      runs, first.lines, heapBefore, heapAfter, residentBefore / 1024, residentAfter / 1024);

  if (heapBefore == 0) return;  // not the C library's allocator
  // A leak of even one small block per run would add tens of kilobytes.
  EXPECT_LT(heapAfter, heapBefore + 4096) << "the heap grew over " << runs << " runs";
  EXPECT_LT(residentAfter, residentBefore + 1024 * 1024) << "resident memory grew";
}

}  // namespace
}  // namespace brask::test
