// The button "Zapisz i zamknij": the file it writes, closing the window, and what happens when
// the file cannot be written.
#include <QCoreApplication>
#include <QDateTime>
#include <QTest>
#include <ctime>
#include <fstream>

#include "TestMain.h"
#include "WindowTestSupport.h"
#include "platform/CodePage.h"
#include "support/Fixtures.h"

using namespace brask;
using namespace brask::test;
namespace fs = std::filesystem;

namespace {

// The file names a save between `before` and `after` may have chosen.
QStringList NamesBetween(std::time_t before, std::time_t after) {
  QStringList names;
  for (std::time_t t = before; t <= after; ++t)
    names << QDateTime::fromSecsSinceEpoch(t).toString("yyyy-MM-dd hh_mm_ss") + ".txt";
  return names;
}

QString FileName(const fs::path& file) {
  return QString::fromStdU16String(file.filename().u16string());
}

void SetLine(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(edit, Qt::Key_Delete);
  } else {
    TypeText(edit, text);
  }
}

}  // namespace

class SaveTests : public QObject {
  Q_OBJECT

 private slots:
  void init() { ServeMachine(wmi_, {}, {VideoController(u"GPU")}); }
  void cleanup() { QCOMPARE(DialogCatcher::Instance().Take(), QStringList()); }

  // The edited lines go to a new time-stamped file in the ANSI code page, the missing folders
  // are made, and the window closes.
  void savesTheEditedLinesAndCloses() {
    const platform::ScopedAnsiCodePage cp1250(1250);
    TempDir temp;
    const std::u16string folder = LabelFolderBelow(temp.path());
    app::qt::BraskSerwisWindow window([&] { return folder; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Controls c(window);

    SetLine(c.EdProcesor, "Procesor: X");
    SetLine(c.EdPamiec, "Pamięć: 8 GB");
    SetLine(c.EdKartaGraficzna, "");
    const std::time_t before = std::time(nullptr);
    QTest::mouseClick(c.BtnZapisz, Qt::LeftButton);
    const std::time_t after = std::time(nullptr);

    QTRY_VERIFY(!window.isVisible());  // once the delivery (here none asked for) has ended
    const auto files = FilesIn(folder);
    QCOMPARE(files.size(), size_t{1});
    QVERIFY2(NamesBetween(before, after).contains(FileName(files[0])),
             qPrintable(FileName(files[0])));
    QCOMPARE(ReadBytes(files[0]), std::string("Procesor: X\r\n"
                                              "Pami\xEA\xE6: 8 GB\r\n"
                                              "\r\n"));
  }

  // By default the folder is Komputery beside the program.
  void defaultFolderIsBesideTheProgram() {
    const fs::path folder =
        fs::path(QCoreApplication::applicationDirPath().toStdU16String()) / "Komputery";
    const bool existed = fs::exists(folder);
    const auto earlier = FilesIn(folder);

    app::qt::BraskSerwisWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(Controls(window).BtnZapisz, Qt::LeftButton);

    std::vector<fs::path> written;
    for (const auto& f : FilesIn(folder))
      if (std::find(earlier.begin(), earlier.end(), f) == earlier.end()) written.push_back(f);
    for (const auto& f : written) fs::remove(f);
    if (!existed) fs::remove(folder);
    QCOMPARE(written.size(), size_t{1});
    QTRY_VERIFY(!window.isVisible());  // once the delivery (here none asked for) has ended
  }

  // When the folder cannot be made the error names it, the button works again and the lines
  // are kept; once the folder can be made, the next press saves and closes.
  void failedSaveEnablesTheButtonAgain() {
    const platform::ScopedAnsiCodePage cp1250(1250);
    TempDir temp;
    const fs::path blocker = temp.path() / "Serwis";
    std::ofstream(blocker) << "a file where the folder should be";
    const std::u16string folder = (blocker / "Komputery" / "").u16string();
    app::qt::BraskSerwisWindow window([&] { return folder; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Controls c(window);
    SetLine(c.EdProcesor, "Procesor: poprawiony ręcznie");

    QTest::mouseClick(c.BtnZapisz, Qt::LeftButton);
    const QStringList errors = DialogCatcher::Instance().Take();
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors[0], "Cannot create folder \"" +
                            QString::fromStdU16String((blocker / "Komputery").u16string()) +
                            "\". Not a directory");
    QVERIFY(window.isVisible());
    QVERIFY(c.BtnZapisz->isEnabled());
    QCOMPARE(c.EdProcesor->text(), QString("Procesor: poprawiony ręcznie"));

    fs::remove(blocker);
    QTest::mouseClick(c.BtnZapisz, Qt::LeftButton);
    QTRY_VERIFY(!window.isVisible());  // once the delivery (here none asked for) has ended
    const auto files = FilesIn(folder);
    QCOMPARE(files.size(), size_t{1});
    QVERIFY(
        ReadBytes(files[0]).starts_with("Procesor: poprawiony r\xEA"
                                        "cznie\r\n"));
  }

  // No default or cancel button: Enter and Esc in the window save nothing and close nothing.
  void enterAndEscapeDoNothing() {
    TempDir temp;
    const std::u16string folder = LabelFolderBelow(temp.path());
    app::qt::BraskSerwisWindow window([&] { return folder; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Controls c(window);

    for (QWidget* w : {static_cast<QWidget*>(c.EdProcesor), static_cast<QWidget*>(c.EdPamiec),
                       static_cast<QWidget*>(c.EdKartaGraficzna)}) {
      for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) QTest::keyClick(w, key);
    }
    QVERIFY(window.isVisible());
    QVERIFY(!fs::exists(folder));
  }

 private:
  FakeWmi wmi_;
};

static const RegisterTestClass<SaveTests> registered;

#include "SaveTests.moc"
