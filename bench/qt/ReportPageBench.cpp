// Opening the second page of the Qt window on the largest table: the report built and put into
// the memo, as AMenuChange does it, with this machine's WMI answered from the fixture.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <clocale>
#include <cstdlib>
#include <filesystem>

#include "../BenchFixtures.h"
#include "app/qt/BraskSerwisWindow.h"
#include "smbios/uSmbiosReader.h"
#include "support/FakeWmi.h"

namespace {

using brask::bench::FixturePath;

// Dump, fake WMI and window are prepared once; only the calls of AMenuChange are timed.
void BM_AMenuChangeOnVMWare(benchmark::State& state) {
  const auto file = FixturePath("VMWare.bin");
  if (!std::filesystem::exists(file)) {
    state.SkipWithError("VMWare.bin not found (set BRASK_FIXTURE_DIR)");
    return;
  }
  const brask::smbios::TSmbiosReader dump(file);
  // A reference into dump, so dump has to stay alive while raw is used.
  const brask::smbios::TRawSMBIOSData& raw = dump.RawData();
  brask::test::FakeWmi wmi;
  // The answers are set before the window exists, so whatever it asks while being made or shown
  // already finds them.
  wmi.Objects(u"root\\WMI",
              {brask::test::RawTablesObject(raw.SMBIOSTableData, raw.SMBIOSMajorVersion,
                                            raw.SMBIOSMinorVersion)});
  wmi.Objects(u"root\\CIMV2", {{{u"Name", std::u16string(u"VMware SVGA 3D")},
                                {u"AdapterDACType", std::u16string(u"Integrated RAMDAC")},
                                {u"AdapterRAM", int64_t{1073741824}},
                                {u"PNPDeviceID", std::u16string(u"PCI\\VEN_8086&DEV_1616")}}});

  brask::app::qt::BraskSerwisWindow window;
  window.show();
  // The widgets are found by their object names, so renaming one in the layout ends this benchmark
  // with the error below.
  auto* pages = window.findChild<QTabWidget*>(QStringLiteral("AMenu"));
  auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("Szczegoly"));
  if (pages == nullptr || memo == nullptr) {
    state.SkipWithError("the layout lacks AMenu or Szczegoly");
    return;
  }
  // The second page, index 1, is selected before timing, so each call in the loop works with that
  // page open.
  pages->setCurrentIndex(1);
  for (auto _ : state) window.Form().AMenuChange();
  // Line feeds plus one, as the last line has none after it: three line feeds make 4 lines, and an
  // empty memo still counts as 1.
  state.counters["memo_lines"] = static_cast<double>(memo->toPlainText().count(u'\n') + 1);
}
BENCHMARK(BM_AMenuChangeOnVMWare)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out instead of BENCHMARK_MAIN because Qt needs a QApplication before the first widget is
// made.
int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  // Goes before QApplication so that the benchmark flags are taken out of argv first and Qt sees
  // only the rest.
  benchmark::Initialize(&argc, argv);
  // Qt picks its platform while QApplication is constructed, so this must come earlier. It lets
  // the bench run without a display, and a value already set in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  brask::app::qt::InitResources();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
