#pragma once
// The main form: its handlers and the work behind them, over the component interfaces of
// FormComponents.h, so the Qt window and the Win32 window run the very same logic.
//
// Handlers throw; the face runs each one through HandleEvent, which shows the error in the
// toolkit's error box so that no exception reaches the event loop.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "app/FormComponents.h"
#include "delivery/LabelDelivery.h"
#include "machine/FactSources.h"

namespace brask::app {

// The output folder of the label file, ending in the path separator.
using LabelFolderSource = std::function<std::u16string()>;

// The button's text while a delivery reads the settings, the machine and writes the files.
inline constexpr std::u16string_view kReadingText = u"Zbieranie danych…";
// The button's text while the inventory is being sent.
inline constexpr std::u16string_view kSendingText = u"Wysyłanie…";

// This machine's facts for the report's checks (disk health, batteries, displays, firmware
// security): read once at start on a worker of the form's own, since a disk may take seconds to
// answer; by default machine::ReadMachineFacts with COM on that thread.
using ChecksSource = std::function<machine::FactsReading()>;

// The form is its components (AMenu, EdProcesor, Szczegoly, ..., each under its layout name)
// and the handlers over them.
class TBraskSerwisMenu : public FormComponents {
 public:
  // `labelFolder` is asked at each press of the button; by default it is label::LabelFolder():
  // the folder Komputery beside a portable program, in the user's home folder for an installed
  // one. After each saved label the delivery of this machine runs (delivery::DeliverThisMachine)
  // from `delivery`: by default the program's settings file. `checks` none: the report has no
  // checks' section.
  explicit TBraskSerwisMenu(const FormComponents& components,
                            LabelFolderSource labelFolder = DefaultLabelFolder(),
                            delivery::DeliverySources delivery = {},
                            ChecksSource checks = DefaultChecks());

  TBraskSerwisMenu(const TBraskSerwisMenu&) = delete;
  TBraskSerwisMenu& operator=(const TBraskSerwisMenu&) = delete;

  // Once, after the layout is loaded and before the window is shown: the label lines (EdDysk
  // shown, with its line's start, where the settings ask for the disk line), and the reading of
  // the checks started on its worker; the disk line follows their disks unless it was edited. Once
  // they are read the warnings of the sources that failed go to standard error, and a report on
  // show is written again with them.
  void FormCreate();
  // Each time the user has brought another page to the front. The report's checks' section says
  // they are being read until they are.
  void AMenuChange();
  // Writes the three lines (the disk line fourth, where shown) to a new label file, which never
  // replaces another, and closes the window. When the folder or the file cannot be made the button
  // is enabled again, so the technician can fix the folder and retry. Once the label is saved, the
  // delivery runs on a worker thread, the button showing its step (kReadingText, kSendingText)
  // meanwhile; its warnings go to standard error, its failure is shown, and the window closes when
  // it has ended (after the message, when there is one).
  void BtnZapiszClick();

  static LabelFolderSource DefaultLabelFolder();
  static ChecksSource DefaultChecks();

 private:
  void BuildLabelSummary();
  void FillGraphicsCardLine();
  std::u16string GetGraphicsCardDetails();
  void BuildDetailReport();

  void Deliver(const std::filesystem::path& labelFile);
  void StartReadingChecks();
  void ChecksRead(machine::FactsReading reading);

  LabelFolderSource FLabelFolder;
  delivery::DeliverySources FDelivery;
  ChecksSource FChecksSource;
  std::optional<machine::MachineFacts> FChecks;  // the window's thread's; none until read
  bool FReportAwaitsChecks = false;  // the memo shows a report that says they are being read
  bool FDiskLine = false;            // the settings ask for the label's disk line
  std::u16string ddir;
  // Last, so that it is joined before anything it uses goes: every source ends within its
  // bound.
  std::jthread FChecksReader;
};

// The text shown on the second page while the report is being built.
inline constexpr std::u16string_view kWaitText =
    u"Pobieram szczegółowe informacje. Proszę czekać...";

// The application's default error handler: runs one event handler and shows any exception
// leaving it in the window's error box, with its message.
void HandleEvent(FormWindow& window, const std::function<void()>& handler);

}  // namespace brask::app
