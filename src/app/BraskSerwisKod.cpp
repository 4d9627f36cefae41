#include "app/BraskSerwisKod.h"

#include <exception>
#include <memory>
#include <vector>

#include "base/Utf.h"
#include "graphics/GraphicsAdapters.h"
#include "label/LabelFile.h"
#include "label/LabelLines.h"
#include "label/LabelSummary.h"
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
                                   delivery::DeliverySources delivery)
    : FormComponents(components),
      FLabelFolder(std::move(labelFolder)),
      FDelivery(std::move(delivery)) {}

LabelFolderSource TBraskSerwisMenu::DefaultLabelFolder() {
  return &label::LabelFolder;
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
