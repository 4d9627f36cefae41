// The window run by a user who may not read the firmware tables: brask reads them with the
// administrator's password (a fake pkexec here), and the window fills its lines and its report
// from that; a cancelled dialog gives the error box with the root hint, as before.
#include <QTest>

#include "platform/linux/ElevatedTableDump.h"
#include "qt/TestMain.h"
#include "qt/WindowTestSupport.h"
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

  void cancelledPasswordShowsTheRootHint() {
    FakeWmi wmi;
    ServeDeniedTables(wmi);
    FakePkexec pkexec;
    pkexec.Answer({}, 126);
    const platform::os_linux::ScopedElevationCommand elevation(pkexec.Program(),
                                                               pkexec.InstalledBrask());

    app::qt::BraskSerwisWindow window;
    QCOMPARE(DialogCatcher::Instance().Take(), QStringList{kDenied});
    Controls c(window);
    QVERIFY(c.EdProcesor->text().isEmpty());
    QVERIFY(c.EdPamiec->text().isEmpty());
    QCOMPARE(pkexec.Runs(), 1);
  }
};

static const RegisterTestClass<ElevatedReadTests> registered;

#include "ElevatedReadTests.moc"
