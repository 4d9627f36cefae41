// The window run by a user who may not read the firmware tables: brask reads them with the
// administrator's password (a fake pkexec here), and the window fills its lines and its report
// from that; a cancelled dialog gives the error box with the root hint, as before, and a session
// without an authentication agent one that says so and what to do.
#include <QTest>
#include <fstream>

#include "app/qt/TestMain.h"
#include "app/qt/WindowTestSupport.h"
#include "platform/linux/ElevatedTableDump.h"
#include "smbios/DumpFile.h"
#include "smbios/uSmbiosReader.h"
#include "support/FakePkexec.h"
#include "support/Fixtures.h"

using namespace brask;
using namespace brask::test;

namespace {

const char kDenied[] =
    "Cannot read /sys/firmware/dmi/tables/DMI: Permission denied. The firmware tables can only "
    "be read by root: run the program as root (sudo).";

// The user's machine: the tables denied, the graphics adapter readable.
void ServeDeniedTables(FakeWmi& wmi) {
  wmi.state().denied[u"root\\WMI"] = kDenied;
  wmi.Objects(u"root\\CIMV2", {VideoController(u"Intel(R) HD Graphics 5500")});
}

}  // namespace

class ElevatedReadTests : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { QCOMPARE(DialogCatcher::Instance().Take(), QStringList()); }

  void linesAndReportFromTheAdministratorsRead() {
    if (!HaveFixtures()) QSKIP("no SMBIOS fixtures");
    FakeWmi wmi;
    ServeDeniedTables(wmi);
    FakePkexec pkexec;
    pkexec.Answer(
        smbios::SerializeDump(smbios::TSmbiosReader(Fixture("Asus-UX307LA.bin")).RawData()));
    const platform::os_linux::ScopedElevationCommand elevation(pkexec.Program(),
                                                               pkexec.InstalledBrask());

    app::qt::BraskSerwisWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Controls c(window);
    QCOMPARE(c.EdProcesor->text(),
             QString("Procesor: Intel(R) Core(TM) i7-5500U CPU @ 2.40GHz ( Rdzenie: 2 Wątki: 4 )"));
    QCOMPARE(c.EdPamiec->text(), QString("Pamięć: 8 GB - 1600 MHz ( Wolne sloty: 0 z 2 )"));
    QCOMPARE(c.EdKartaGraficzna->text(), QString("Karta graficzna: Intel(R) HD Graphics 5500"));

    // The report reads the table again: from the kept copy, without a second password.
    ClickTab(*c.AMenu, 1);
    const QStringList report = MemoLines(*c.Szczegoly);
    QCOMPARE(report.value(0), QString("System Information"));
    QVERIFY(report.contains("SMBIOS Version 2.8"));
    QCOMPARE(pkexec.Runs(), 1);
  }

  void failedPasswordShowsWhatToDo_data() {
    QTest::addColumn<QString>("pkexecSays");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("box");
    QTest::newRow("cancelled") << "Error executing command as another user: Request dismissed"
                               << 126 << QString(kDenied);
    QTest::newRow("no agent")
        << "Error creating textual authentication agent: Error opening current controlling "
           "terminal for the process (`/dev/tty'): No such device or address"
        << 127
        << QString(
               "Nie można odczytać tablic oprogramowania układowego (/sys/firmware/dmi/tables): "
               "może je czytać tylko root, a okna z pytaniem o hasło administratora nie da się "
               "pokazać, bo w tej sesji nie działa agent uwierzytelniania (polkit). Uruchom "
               "agenta uwierzytelniania pulpitu albo uruchom program jako root (sudo).");
  }

  void failedPasswordShowsWhatToDo() {
    QFETCH(QString, pkexecSays);
    QFETCH(int, status);
    QFETCH(QString, box);
    FakeWmi wmi;
    ServeDeniedTables(wmi);
    FakePkexec pkexec;
    std::ofstream(pkexec.Folder() / "says") << pkexecSays.toStdString() << "\n";
    pkexec.RunFirst("cat \"$dir/says\" >&2\n");
    pkexec.Answer({}, status);
    const platform::os_linux::ScopedElevationCommand elevation(pkexec.Program(),
                                                               pkexec.InstalledBrask());

    app::qt::BraskSerwisWindow window;
    QCOMPARE(DialogCatcher::Instance().Take(), QStringList{box});
    Controls c(window);
    QVERIFY(c.EdProcesor->text().isEmpty());
    QVERIFY(c.EdPamiec->text().isEmpty());
    QVERIFY(c.EdKartaGraficzna->text().isEmpty());
    QCOMPARE(pkexec.Runs(), 1);
  }
};

static const RegisterTestClass<ElevatedReadTests> registered;

#include "ElevatedReadTests.moc"
