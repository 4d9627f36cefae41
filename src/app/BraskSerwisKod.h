#pragma once
// The main form: its handlers and the work behind them, over the component interfaces of
// FormComponents.h, so the Qt window and the Win32 window run the very same logic.
//
// Handlers throw; the face runs each one through HandleEvent, which shows the error in the
// toolkit's error box so that no exception reaches the event loop.
#include <filesystem>
#include <functional>
#include <string>

#include "app/FormComponents.h"
#include "delivery/LabelDelivery.h"

namespace brask::app {

// The output folder of the label file, ending in the path separator.
using LabelFolderSource = std::function<std::u16string()>;

// The button's text while a delivery reads the settings, the machine and writes the files.
inline constexpr std::u16string_view kReadingText = u"Zbieranie danych…";
// The button's text while the inventory is being sent.
inline constexpr std::u16string_view kSendingText = u"Wysyłanie…";

// The form is its components (AMenu, EdProcesor, Szczegoly, ..., each under its layout name)
// and the handlers over them.
class TBraskSerwisMenu : public FormComponents {
 public:
  // `labelFolder` is asked at each press of the button; by default it is label::LabelFolder():
  // the folder Komputery beside a portable program, in the user's home folder for an installed
  // one. After each saved label the delivery of this machine runs (delivery::DeliverThisMachine)
  // from `delivery`: by default the program's settings file.
  explicit TBraskSerwisMenu(const FormComponents& components,
                            LabelFolderSource labelFolder = DefaultLabelFolder(),
                            delivery::DeliverySources delivery = {});

  TBraskSerwisMenu(const TBraskSerwisMenu&) = delete;
  TBraskSerwisMenu& operator=(const TBraskSerwisMenu&) = delete;

  // Once, after the layout is loaded and before the window is shown.
  void FormCreate();
  // Each time the user has brought another page to the front.
  void AMenuChange();
  // Writes the three lines to a new label file, which never replaces another, and closes the
  // window. When the folder or the file cannot be made the button is enabled again, so the
  // technician can fix the folder and retry. Once the label is saved, the delivery runs on a
  // worker thread, the button showing its step (kReadingText, kSendingText) meanwhile; its
  // warnings go to standard error, its failure is shown, and the window closes when it has
  // ended (after the message, when there is one).
  void BtnZapiszClick();

  static LabelFolderSource DefaultLabelFolder();

 private:
  void BuildLabelSummary();
  void FillGraphicsCardLine();
  std::u16string GetGraphicsCardDetails();
  void BuildDetailReport();

  void Deliver(const std::filesystem::path& labelFile);

  LabelFolderSource FLabelFolder;
  delivery::DeliverySources FDelivery;
  std::u16string ddir;
};

// The text shown on the second page while the report is being built.
inline constexpr std::u16string_view kWaitText =
    u"Pobieram szczegółowe informacje. Proszę czekać...";

// The application's default error handler: runs one event handler and shows any exception
// leaving it in the window's error box, with its message.
void HandleEvent(FormWindow& window, const std::function<void()>& handler);

}  // namespace brask::app
