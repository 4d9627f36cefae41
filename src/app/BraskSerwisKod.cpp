#include "app/BraskSerwisKod.h"

#include <exception>
#include <memory>
#include <vector>

#include "app/LabelFile.h"
#include "app/LabelLines.h"
#include "base/Utf.h"
#include "graphics/GraphicsAdapters.h"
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
                                   SaveDelivery delivery)
    : FormComponents(components),
      FLabelFolder(std::move(labelFolder)),
      FDelivery(std::move(delivery)) {}

LabelFolderSource TBraskSerwisMenu::DefaultLabelFolder() {
  return &LabelFolder;
}

void TBraskSerwisMenu::FormCreate() {
  AMenu.SetActivePageIndex(0);
  BuildLabelSummary();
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
  LineCollector collected;
  try {
    // The report's graphics section brackets the query with COM and drops its failure.
    brask::report::BuildDetailReport(collected, [this] { return GetGraphicsCardDetails(); });
  } catch (...) {
    Szczegoly.AddLines(collected.lines);
    throw;
  }
  Szczegoly.AddLines(collected.lines);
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
