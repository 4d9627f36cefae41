#pragma once
// Helpers for driving the real main window in tests: WMI answers built from fixture tables and
// adapters, a catcher for the message boxes the program shows, and access to the controls by
// their names in the layout.
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "app/qt/BraskSerwisWindow.h"
#include "support/FakeWmi.h"

namespace brask::test {

// The raw-tables answer of root\WMI for one of the shared dump files.
WmiProperties FixtureTables(const std::string& fileName);

// One Win32_VideoController instance.
WmiProperties VideoController(std::u16string name, std::u16string dacType = u"Integrated RAMDAC",
                              int64_t adapterRam = 1073741824,
                              std::u16string pnpDeviceId = u"PCI\\VEN_8086&DEV_1616");

// Puts the machine's answers in place: tables (none when empty) and graphics adapters.
void ServeMachine(FakeWmi& wmi, std::vector<WmiProperties> tables,
                  std::vector<WmiProperties> adapters);

// Closes every message box as soon as it appears and keeps its text, so that a dialog can
// never hang a test. One lives for the whole test run.
class DialogCatcher : public QObject {
 public:
  DialogCatcher();
  static DialogCatcher& Instance();
  // The texts of the boxes shown since the last call.
  QStringList Take();

 private:
  void Poll();
  QTimer timer_;
  QStringList texts_;
};

// The controls by their layout names.
struct Controls {
  explicit Controls(QWidget& window);
  QTabWidget* AMenu;
  QPushButton* BtnZapisz;
  QLineEdit* EdProcesor;
  QLineEdit* EdPamiec;
  QLineEdit* EdKartaGraficzna;
  QPlainTextEdit* Szczegoly;
};

// Brings a page to the front the way the user does: a click on its tab.
void ClickTab(QTabWidget& tabs, int index);

// Types the text into the widget key by key, any letters included (QTest::keyClicks knows
// only Latin-1).
void TypeText(QWidget* widget, const QString& text);

// The memo's text as lines.
QStringList MemoLines(const QPlainTextEdit& memo);

// A label folder below `base` whose parents do not exist yet.
std::u16string LabelFolderBelow(const std::filesystem::path& base);

// The regular files of a folder (none when it does not exist).
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder);

std::string ReadBytes(const std::filesystem::path& file);

}  // namespace brask::test
