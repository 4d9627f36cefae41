/*
 * Stages the machine a window sees, then drives the window as a user would. Canned WMI objects go
 * into the fake first; the window's widgets are then looked up by object name and receive real
 * mouse and key events. Message boxes are closed by a timer that keeps ticking while a box waits,
 * and their texts pile up until a test takes them.
 */
#include "WindowTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QTest>
#include <fstream>
#include <iterator>

#include "smbios/uSmbiosReader.h"
#include "support/Fixtures.h"

namespace brask::test {

WmiProperties FixtureTables(const std::string& fileName) {
  const smbios::TSmbiosReader dump(Fixture(fileName));
  const smbios::TRawSMBIOSData& raw = dump.RawData();
  return RawTablesObject(raw.SMBIOSTableData, raw.SMBIOSMajorVersion, raw.SMBIOSMinorVersion,
                         raw.DmiRevision);
}

WmiProperties VideoController(std::u16string name, std::u16string dacType, int64_t adapterRam,
                              std::u16string pnpDeviceId) {
  return {{u"Name", std::move(name)},
          {u"AdapterDACType", std::move(dacType)},
          {u"AdapterRAM", adapterRam},
          {u"PNPDeviceID", std::move(pnpDeviceId)}};
}

void ServeMachine(FakeWmi& wmi, std::vector<WmiProperties> tables,
                  std::vector<WmiProperties> adapters) {
  wmi.Objects(u"root\\WMI", std::move(tables));
  wmi.Objects(u"root\\CIMV2", std::move(adapters));
}

DialogCatcher::DialogCatcher() {
  timer_.setInterval(5);
  connect(&timer_, &QTimer::timeout, this, &DialogCatcher::Poll);
  timer_.start();
}

DialogCatcher& DialogCatcher::Instance() {
  static DialogCatcher catcher;
  return catcher;
}

// Closes at most one box per tick; other modal widgets stay open.
void DialogCatcher::Poll() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box) return;
  texts_ << box->text();
  box->done(QMessageBox::Ok);
}

// Empties the list as it hands it over, so the next call returns only the boxes closed since.
QStringList DialogCatcher::Take() {
  return std::exchange(texts_, {});
}

Controls::Controls(QWidget& window)
    : AMenu(window.findChild<QTabWidget*>(QStringLiteral("AMenu"))),
      BtnZapisz(window.findChild<QPushButton*>(QStringLiteral("BtnZapisz"))),
      EdProcesor(window.findChild<QLineEdit*>(QStringLiteral("EdProcesor"))),
      EdPamiec(window.findChild<QLineEdit*>(QStringLiteral("EdPamiec"))),
      EdKartaGraficzna(window.findChild<QLineEdit*>(QStringLiteral("EdKartaGraficzna"))),
      Szczegoly(window.findChild<QPlainTextEdit*>(QStringLiteral("Szczegoly"))) {
  // Ends the whole program, so tests can use the pointers without null checks.
  if (!AMenu || !BtnZapisz || !EdProcesor || !EdPamiec || !EdKartaGraficzna || !Szczegoly)
    qFatal("the layout lacks a control of the form");
}

void ClickTab(QTabWidget& tabs, int index) {
  QTabBar* bar = tabs.tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

// The character travels as the event's text, so a letter such as ę needs no key code. Each UTF-16
// unit is a separate key press.
void TypeText(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

QStringList MemoLines(const QPlainTextEdit& memo) {
  return memo.toPlainText().split(QLatin1Char('\n'));
}

std::u16string LabelFolderBelow(const std::filesystem::path& base) {
  const std::filesystem::path folder = base / u8"Serwis ąę ó" / "dział 2" / "Komputery";
  // Joining an empty name adds the trailing separator; the folder itself is not created.
  return (folder / "").u16string();
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  // With `ec`, a missing folder gives an empty list instead of an exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  return files;
}

// Binary mode keeps \r\n as written; a file that cannot be opened reads as empty.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace brask::test
