#include "app/BraskSerwisKod.h"

#include <exception>
#include <memory>
#include <vector>

#include "app/LabelFile.h"
#include "app/LabelLines.h"
#include "base/Utf.h"
#include "graphics/GraphicsAdapters.h"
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
                                   SaveDelivery delivery, ChecksSource checks)
    : FormComponents(components),
      FLabelFolder(std::move(labelFolder)),
      FDelivery(std::move(delivery)),
      FChecksSource(std::move(checks)) {}

LabelFolderSource TBraskSerwisMenu::DefaultLabelFolder() {
  return &LabelFolder;
}

ChecksSource TBraskSerwisMenu::DefaultChecks() {
  return [] {
    const platform::ComScope com;  // the worker's own thread
    return machine::ReadMachineFacts();
  };
}

void TBraskSerwisMenu::FormCreate() {
  AMenu.SetActivePageIndex(0);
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
  const std::vector<std::u16string> lines = {EdProcesor.Text(), EdPamiec.Text(),
                                             EdKartaGraficzna.Text()};
  std::u16string labelFile;
  try {
    // Asked here rather than at start: a folder that cannot be found (no home folder) is one
    // more reason a save fails, and must not cost the label lines at start.
    ddir = FLabelFolder();
    labelFile = SaveLabelFile(ddir, LocalTimeNow(), lines);
  } catch (...) {
    // Let the technician free the folder and press the button again; the lines stay.
    BtnZapisz.SetEnabled(true);
    throw;
  }
  Deliver(labelFile);
}

void TBraskSerwisMenu::Deliver(const std::filesystem::path& labelFile) {
  // The label is saved: whatever happens from here, the window closes, after its message.
  if (!FDelivery) {
    Form.Close();
    return;
  }
  BtnZapisz.SetText(kReadingText);
  auto outcome = std::make_shared<DeliveryOutcome>();
  Form.RunInBackground(
      [this, delivery = FDelivery, labelFile, outcome] {
        const DeliveryProgress progress = [this](DeliveryStep step) {
          const std::u16string_view text =
              step == DeliveryStep::Sending ? kSendingText : kReadingText;
          Form.RunOnWindowThread([this, text] { BtnZapisz.SetText(text); });
        };
        try {
          *outcome = delivery(labelFile, progress);
        } catch (const std::exception& e) {
          outcome->failure = e.what();
        }
      },
      [this, outcome] {
        for (const std::string& warning : outcome->warnings)
          Form.ShowWarning(base::Utf8ToUtf16(warning));
        if (!outcome->failure.empty()) Form.ShowError(base::Utf8ToUtf16(outcome->failure));
        Form.Close();
      });
}

void TBraskSerwisMenu::BuildLabelSummary() {
  // The edit boxes as the summary's target; the graphics card line is this form's own query.
  class EditBoxes final : public LabelSummaryTarget {
   public:
    explicit EditBoxes(TBraskSerwisMenu& form) : form_(form) {}
    void SetProcessorLine(std::u16string_view line) override { form_.EdProcesor.SetText(line); }
    void SetMemoryLine(std::u16string_view line) override { form_.EdPamiec.SetText(line); }
    void FillGraphicsCardLine() override { form_.FillGraphicsCardLine(); }

   private:
    TBraskSerwisMenu& form_;
  } boxes(*this);
  const smbios::TSmbiosReader reader(true);
  WriteLabelSummary(reader, boxes);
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
