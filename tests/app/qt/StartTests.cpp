// The window at start: the three label lines, errors while they are built, and what the
// second page holds before the user opens it.
#include <QTest>

#include "TestMain.h"
#include "WindowTestSupport.h"
#include "support/Fixtures.h"

using namespace brask;
using namespace brask::test;

namespace {

struct Machine {
  std::string fixture;  // empty: WMI answers without any SMBIOS table
  std::vector<std::u16string> adapters;
};

}  // namespace

Q_DECLARE_METATYPE(Machine)

class StartTests : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { QCOMPARE(DialogCatcher::Instance().Take(), QStringList()); }

  void labelLinesAtStart_data() {
    QTest::addColumn<Machine>("machine");
    QTest::addColumn<QString>("processor");
    QTest::addColumn<QString>("memory");
    QTest::addColumn<QString>("graphics");

    QTest::newRow("SMBIOS 2.8 laptop, one adapter")
        << Machine{"Asus-UX307LA.bin", {u"Intel(R) HD Graphics 5500"}}
        << "Procesor: Intel(R) Core(TM) i7-5500U CPU @ 2.40GHz ( Rdzenie: 2 Wątki: 4 )"
        << "Pamięć: 8 GB - 1600 MHz ( Wolne sloty: 0 z 2 )"
        << "Karta graficzna: Intel(R) HD Graphics 5500";
    QTest::newRow("SMBIOS 2.4 desktop: no core counts, two adapters")
        << Machine{"Gigabyte-GA-MA74GMT-S2.bin", {u"ATI Radeon HD 3000", u"Monitor Adapter"}}
        << "Procesor: AMD Athlon(tm) II X2 240 Processor"
        << "Pamięć: 2 GB - 1066 MHz ( Wolne sloty: 2 z 4 )"
        << "Karta graficzna: ATI Radeon HD 3000, Monitor Adapter";
    QTest::newRow("no SMBIOS table, no adapter") << Machine{"", {}} << "Nie wykryto."
                                                 << "Nie wykryto."
                                                 << "Karta graficzna: ";
  }

  void labelLinesAtStart() {
    QFETCH(Machine, machine);
    QFETCH(QString, processor);
    QFETCH(QString, memory);
    QFETCH(QString, graphics);
    if (!machine.fixture.empty() && !HaveFixtures()) QSKIP("no SMBIOS fixtures");

    FakeWmi wmi;
    std::vector<WmiProperties> adapters;
    for (const auto& name : machine.adapters) adapters.push_back(VideoController(name));
    std::vector<WmiProperties> tables;
    if (!machine.fixture.empty()) tables.push_back(FixtureTables(machine.fixture));
    ServeMachine(wmi, tables, adapters);

    app::qt::BraskSerwisWindow window;
    Controls c(window);
    QCOMPARE(c.EdProcesor->text(), processor);
    QCOMPARE(c.EdPamiec->text(), memory);
    QCOMPARE(c.EdKartaGraficzna->text(), graphics);
  }

  // The report is not built until the second page is opened: one table read at start only.
  void secondPageEmptyUntilOpened() {
    if (!HaveFixtures()) QSKIP("no SMBIOS fixtures");
    FakeWmi wmi;
    ServeMachine(wmi, {FixtureTables("Asus-UX307LA.bin")}, {VideoController(u"GPU")});

    app::qt::BraskSerwisWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Controls c(window);
    QCOMPARE(c.AMenu->currentIndex(), 0);
    QVERIFY(c.Szczegoly->toPlainText().isEmpty());
    QTest::qWait(20);
    int tableReads = 0;
    for (const auto& q : wmi.state().queries) tableReads += q.nameSpace == u"root\\WMI";
    QCOMPARE(tableReads, 1);
  }

  // An error while the lines are built is shown, and the window still opens.
  void errorAtStartIsShownAndWindowOpens() {
    FakeWmi wmi;
    wmi.state().failConnect = "Cannot connect to WMI namespace root\\WMI: access denied";

    app::qt::BraskSerwisWindow window;
    QCOMPARE(DialogCatcher::Instance().Take(),
             QStringList{"Cannot connect to WMI namespace root\\WMI: access denied"});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Controls c(window);
    QVERIFY(c.EdProcesor->text().isEmpty());
    QVERIFY(c.EdPamiec->text().isEmpty());
    QVERIFY(c.EdKartaGraficzna->text().isEmpty());
    QVERIFY(c.BtnZapisz->isEnabled());
  }

  // The graphics card line is dropped silently when its query fails; the rest stands.
  void graphicsFailureIsSilent() {
    if (!HaveFixtures()) QSKIP("no SMBIOS fixtures");
    FakeWmi wmi;
    WmiProperties broken = VideoController(u"");
    broken[u"Name"] = std::vector<uint8_t>{0x41, 0x42};  // an array has no text
    ServeMachine(wmi, {FixtureTables("Asus-UX307LA.bin")}, {VideoController(u"A"), broken});

    app::qt::BraskSerwisWindow window;
    Controls c(window);
    QVERIFY(c.EdProcesor->text().startsWith("Procesor: Intel"));
    QVERIFY(c.EdKartaGraficzna->text().isEmpty());
  }
};

static const RegisterTestClass<StartTests> registered;

#include "StartTests.moc"
