// The second page: the report is built on every entry, from a cleared memo, and the first
// page's lines are left alone.
#include <QRegularExpression>
#include <QTest>
#include <string>
#include <vector>

#include "TestMain.h"
#include "WindowTestSupport.h"
#include "app/BraskSerwisKod.h"
#include "report/DetailReport.h"
#include "smbios/uSmbiosReader.h"
#include "support/Fixtures.h"

using namespace brask;
using namespace brask::test;

namespace {

const QString kWait = QString::fromUtf16(app::kWaitText.data(), app::kWaitText.size());

// The report's lines as the core writes them for a dump.
QStringList CoreReportLines(const std::string& fixture, const std::u16string& graphicsText) {
  struct Lines final : report::ReportSink {
    void AddLine(std::u16string_view line) override {
      lines << QString::fromUtf16(line.data(), static_cast<qsizetype>(line.size()));
    }
    QStringList lines;
  } sink;
  const smbios::TSmbiosReader reader(Fixture(fixture));
  report::WriteDetailReport(reader, sink, [&] { return graphicsText; });
  return sink.lines;
}

// The memo's lines without this machine's checks, which the core's report of a dump has not.
QStringList WithoutChecks(QStringList lines) {
  const qsizetype checks = lines.indexOf("PC Checks");
  const qsizetype next = lines.indexOf("BIOS Language Information");
  if (checks >= 0 && next > checks) lines.remove(checks, next - checks);
  return lines;
}

int TableReads(FakeWmi& wmi) {
  int reads = 0;
  for (const auto& q : wmi.state().queries) reads += q.nameSpace == u"root\\WMI";
  return reads;
}

}  // namespace

class ReportPageTests : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    if (!HaveFixtures()) QSKIP("no SMBIOS fixtures");
  }
  void cleanup() { QCOMPARE(DialogCatcher::Instance().Take(), QStringList()); }

  void everyEntryBuildsAFreshReport() {
    FakeWmi wmi;
    ServeMachine(wmi, {FixtureTables("Asus-UX307LA.bin")}, {VideoController(u"First GPU")});
    app::qt::BraskSerwisWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Controls c(window);

    ClickTab(*c.AMenu, 1);
    QCOMPARE(c.AMenu->currentIndex(), 1);
    const QStringList first = MemoLines(*c.Szczegoly);
    QCOMPARE(first.value(0), QString("System Information"));
    QVERIFY(first.contains("Graphics Card Information"));
    QVERIFY(first.contains("NAME: First GPU"));
    QVERIFY(first.contains("AdapterRAM: 1073741824"));
    QVERIFY(!first.contains(kWait));
    QCOMPARE(TableReads(wmi), 2);

    // Back to the first page: nothing is read, the report stays as it was.
    ServeMachine(wmi, {FixtureTables("Asus-UX307LA.bin")}, {VideoController(u"Second GPU")});
    ClickTab(*c.AMenu, 0);
    QCOMPARE(TableReads(wmi), 2);
    QCOMPARE(MemoLines(*c.Szczegoly), first);

    // Again on the second page: read afresh into a cleared memo, not added below.
    ClickTab(*c.AMenu, 1);
    QCOMPARE(TableReads(wmi), 3);
    const QStringList second = MemoLines(*c.Szczegoly);
    QCOMPARE(second.size(), first.size());
    QVERIFY(second.contains("NAME: Second GPU"));
    QVERIFY(!second.contains("NAME: First GPU"));
    QVERIFY(!second.contains(kWait));
  }

  // Every line of the report reaches the memo, in order, empty lines and the adapters' block
  // with its line breaks included; also the largest table's (over 7,000 lines).
  void memoHoldsTheWholeReport() {
    struct Case {
      std::string fixture;
      std::vector<WmiProperties> adapters;
      std::u16string graphicsText;
    };
    const Case cases[] = {
        {"Lenovo-ThinkPad-T480.bin",
         {VideoController(u"Intel UHD Graphics 620", u"Internal", 1073741824,
                          u"PCI\\VEN_8086&DEV_5917"),
          VideoController(u"NVIDIA GeForce MX150", u"Integrated RAMDAC", 2147483648,
                          u"PCI\\VEN_10DE&DEV_1D10")},
         u"NAME: Intel UHD Graphics 620\r\nTYPE: Internal\r\nAdapterRAM: 1073741824\r\n"
         u"PNPDeviceID: PCI\\VEN_8086&DEV_5917\r\n\r\n"
         u"NAME: NVIDIA GeForce MX150\r\nTYPE: Integrated RAMDAC\r\nAdapterRAM: 2147483648\r\n"
         u"PNPDeviceID: PCI\\VEN_10DE&DEV_1D10\r\n\r\n"},
        {"VMWare.bin",
         {VideoController(u"VMware SVGA 3D")},
         u"NAME: VMware SVGA 3D\r\nTYPE: Integrated RAMDAC\r\nAdapterRAM: 1073741824\r\n"
         u"PNPDeviceID: PCI\\VEN_8086&DEV_1616\r\n\r\n"},
    };
    for (const Case& test : cases) {
      FakeWmi wmi;
      ServeMachine(wmi, {FixtureTables(test.fixture)}, test.adapters);
      app::qt::BraskSerwisWindow window;
      Controls c(window);
      ClickTab(*c.AMenu, 1);
      QCOMPARE(WithoutChecks(MemoLines(*c.Szczegoly)),
               CoreReportLines(test.fixture, test.graphicsText));
    }
  }

  // The adapters' lines as the memo shows them: five per adapter, the fifth empty, one more
  // empty line after the last block, then the separator.
  void memoShowsTheAdaptersLineByLine() {
    if (!HaveFixtures()) QSKIP("no SMBIOS fixtures");
    FakeWmi wmi;
    ServeMachine(wmi, {FixtureTables("Asus-UX307LA.bin")},
                 {VideoController(u"A", u"Internal", 1, u"PCI\\A"),
                  VideoController(u"B", u"External", 2, u"PCI\\B")});
    app::qt::BraskSerwisWindow window;
    Controls c(window);
    ClickTab(*c.AMenu, 1);
    const QStringList lines = MemoLines(*c.Szczegoly);
    const qsizetype title = lines.indexOf("Graphics Card Information");
    const qsizetype next = lines.indexOf("PC Checks");
    QVERIFY(title >= 0 && next > title);
    QCOMPARE(lines.mid(title, next - title),
             (QStringList{"Graphics Card Information", "--------------------------", "NAME: A",
                          "TYPE: Internal", "AdapterRAM: 1", "PNPDeviceID: PCI\\A", "", "NAME: B",
                          "TYPE: External", "AdapterRAM: 2", "PNPDeviceID: PCI\\B", "", "", " "}));
  }

  void editsSurviveTabChanges() {
    FakeWmi wmi;
    ServeMachine(wmi, {FixtureTables("Asus-UX307LA.bin")}, {VideoController(u"GPU")});
    app::qt::BraskSerwisWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Controls c(window);

    c.EdPamiec->selectAll();
    TypeText(c.EdPamiec, "Pamięć: 12 GB (dołożony moduł)");
    c.EdKartaGraficzna->clear();
    ClickTab(*c.AMenu, 1);
    ClickTab(*c.AMenu, 0);
    ClickTab(*c.AMenu, 1);
    ClickTab(*c.AMenu, 0);
    QCOMPARE(c.EdPamiec->text(), QString("Pamięć: 12 GB (dołożony moduł)"));
    QVERIFY(c.EdKartaGraficzna->text().isEmpty());
    QVERIFY(c.EdProcesor->text().startsWith("Procesor: Intel"));
  }

  // This machine's checks are read on a worker: the report on show says so until they come,
  // then shows them, the rest of it unchanged.
  void checksComeIntoTheReportOnShow() {
    FakeWmi wmi;
    ServeMachine(wmi, {FixtureTables("Asus-UX307LA.bin")}, {VideoController(u"GPU")});
    app::qt::BraskSerwisWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Controls c(window);
    ClickTab(*c.AMenu, 1);
    const auto firmwareShown = [&] {
      return MemoLines(*c.Szczegoly).filter(QRegularExpression("^Boot Mode  +\\S")).size() == 1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(firmwareShown(), 15000);
    const QStringList lines = MemoLines(*c.Szczegoly);
    QVERIFY(!lines.contains(
        "Reading the disks' health, the batteries, the displays and the firmware..."));
    QVERIFY(lines.indexOf("PC Checks") > lines.indexOf("Graphics Card Information"));
    QVERIFY(lines.indexOf("BIOS Language Information") > lines.indexOf("PC Checks"));
    QVERIFY(lines.contains("NAME: GPU"));
  }

  // A report that fails is shown in an error box; the memo keeps no wait text and the window
  // goes on working.
  void reportErrorIsShownAndWindowStaysUsable() {
    FakeWmi wmi;
    ServeMachine(wmi, {FixtureTables("Asus-UX307LA.bin")}, {VideoController(u"GPU")});
    app::qt::BraskSerwisWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Controls c(window);

    wmi.state().failQuery = "WMI query of MSSmBios_RawSMBiosTables failed: quota exceeded";
    ClickTab(*c.AMenu, 1);
    QCOMPARE(DialogCatcher::Instance().Take(),
             QStringList{"WMI query of MSSmBios_RawSMBiosTables failed: quota exceeded"});
    QVERIFY(c.Szczegoly->toPlainText().isEmpty());
    QVERIFY(window.isVisible());

    wmi.state().failQuery.reset();
    ClickTab(*c.AMenu, 0);
    ClickTab(*c.AMenu, 1);
    QCOMPARE(MemoLines(*c.Szczegoly).value(0), QString("System Information"));
  }
};

static const RegisterTestClass<ReportPageTests> registered;

#include "ReportPageTests.moc"
