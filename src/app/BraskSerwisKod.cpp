#include "app/BraskSerwisKod.h"

#include <exception>
#include <memory>
#include <vector>

#include "base/Utf.h"
#include "graphics/GraphicsAdapters.h"
#include "label/DiskLine.h"
#include "label/LabelFile.h"
#include "label/LabelLines.h"
#include "label/LabelSummary.h"
#include "machine/ReadMachineFacts.h"
#include "platform/Com.h"
#include "report/DetailReport.h"
#include "smbios/uSmbiosReader.h"

namespace brask::app {

namespace {

// Keeps the report's lines so the memo receives them in one step (much faster than one
// update per line), and still receives those written before an error.
class LineCollector final : public report::ReportSink {
 public:
  void AddLine(std::u16string_view line) override { lines.emplace_back(line); }
  std::vector<std::u16string> lines;
};

}  // namespace

TBraskSerwisMenu::TBraskSerwisMenu(const FormComponents& components, LabelFolderSource labelFolder,
                                   delivery::DeliverySources delivery, ChecksSource checks)
    : FormComponents(components),
      FLabelFolder(std::move(labelFolder)),
      FDelivery(std::move(delivery)),
      FChecksSource(std::move(checks)) {}

LabelFolderSource TBraskSerwisMenu::DefaultLabelFolder() {
  return &label::LabelFolder;
}

ChecksSource TBraskSerwisMenu::DefaultChecks() {
  return [] {
    const platform::ComScope com;  // the worker's own thread
    return machine::ReadMachineFacts();
  };
}

void TBraskSerwisMenu::FormCreate() {
  AMenu.SetActivePageIndex(0);
  // Settings that cannot be read ask for no disk line; the delivery after the save says why.
  FDiskLine = delivery::AsksForDiskLine(FDelivery.settings);
  EdDysk.SetVisible(FDiskLine);
  if (FDiskLine) EdDysk.SetText(label::kDiskLineStart);
  StartReadingChecks();
  BuildLabelSummary();
}

void TBraskSerwisMenu::StartReadingChecks() {
  if (!FChecksSource) return;
  FChecksReader = std::jthread([this, source = FChecksSource] {
    auto reading = std::make_shared<machine::FactsReading>();
    try {
      *reading = source();
    } catch (const std::exception& e) {
      reading->warnings.push_back(std::string("PC checks: ") + e.what());
    }
    Form.RunOnWindowThread([this, reading] { ChecksRead(std::move(*reading)); });
  });
}

void TBraskSerwisMenu::ChecksRead(machine::FactsReading reading) {
  FChecks = std::move(reading.facts);
  for (const std::string& warning : reading.warnings) Form.ShowWarning(base::Utf8ToUtf16(warning));
  // What the technician typed meanwhile stays.
  if (FDiskLine && EdDysk.Text() == label::kDiskLineStart)
    EdDysk.SetText(label::DiskLine(FChecks->disks));
  // A report on show that waits for them gets its section; a failure there is shown as at the
  // tab's change.
  if (FReportAwaitsChecks && AMenu.ActivePageIndex() == 1)
    HandleEvent(Form, [this] { BuildDetailReport(); });
}

void TBraskSerwisMenu::AMenuChange() {
  if (AMenu.ActivePageIndex() != 1) return;
  Szczegoly.SetText(kWaitText);
  BuildDetailReport();
}

void TBraskSerwisMenu::BtnZapiszClick() {
  BtnZapisz.SetEnabled(false);
  std::vector<std::u16string> lines = {EdProcesor.Text(), EdPamiec.Text(), EdKartaGraficzna.Text()};
  if (FDiskLine) lines.push_back(EdDysk.Text());
  std::u16string labelFile;
  try {
    // Asked here rather than at start: a folder that cannot be found (no home folder) is one
    // more reason a save fails, and must not cost the label lines at start.
    ddir = FLabelFolder();
    labelFile = label::SaveLabelFile(ddir, label::LocalTimeNow(), lines);
  } catch (...) {
    // Let the technician free the folder and press the button again; the lines stay.
    BtnZapisz.SetEnabled(true);
    throw;
  }
  Deliver(labelFile);
}

void TBraskSerwisMenu::Deliver(const std::filesystem::path& labelFile) {
  // The label is saved: whatever happens from here, the window closes, after its message.
  BtnZapisz.SetText(kReadingText);
  auto done = std::make_shared<delivery::Delivered>();
  Form.RunInBackground(
      [this, labelFile, done] {
        *done = delivery::DeliverThisMachine(labelFile, FDelivery, [this] {
          Form.RunOnWindowThread([this] { BtnZapisz.SetText(kSendingText); });
        });
      },
      [this, done] {
        for (const std::string& warning : done->warnings)
          Form.ShowWarning(base::Utf8ToUtf16(warning));
        if (!done->failure.empty()) Form.ShowError(base::Utf8ToUtf16(done->failure));
        Form.Close();
      });
}

void TBraskSerwisMenu::BuildLabelSummary() {
  {
    const smbios::TSmbiosReader reader(true);
    EdProcesor.SetText(label::ProcessorLine(reader));
    EdPamiec.SetText(label::MemoryLine(reader));
  }
  // The same order and bracket as the label lines of the commands (label::LabelLines).
  label::RunGraphicsCardQuery([this] { FillGraphicsCardLine(); });
}

void TBraskSerwisMenu::FillGraphicsCardLine() {
  EdKartaGraficzna.SetText(graphics::GraphicsCardLine());
}

std::u16string TBraskSerwisMenu::GetGraphicsCardDetails() {
  return graphics::GraphicsCardDetails();
}

void TBraskSerwisMenu::BuildDetailReport() {
  Szczegoly.Clear();
  FReportAwaitsChecks = false;
  LineCollector collected;
  try {
    // The report's graphics section brackets the query with COM and drops its failure.
    const report::ChecksSection checks{static_cast<bool>(FChecksSource),
                                       FChecks ? &*FChecks : nullptr};
    brask::report::BuildDetailReport(
        collected, [this] { return GetGraphicsCardDetails(); }, checks);
  } catch (...) {
    Szczegoly.AddLines(collected.lines);
    throw;
  }
  Szczegoly.AddLines(collected.lines);
  FReportAwaitsChecks = FChecksSource && !FChecks;
}

void HandleEvent(FormWindow& window, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    window.ShowError(base::Utf8ToUtf16(e.what()));
  } catch (...) {
    window.ShowError(u"Unknown error.");
  }
}

}  // namespace brask::app
