// "Zapisz i zamknij" with a settings file: the label first, then the inventory files beside it,
// then the send, while the window goes on answering; the window closes after the delivery and
// after its message. The server here is a real listener on 127.0.0.1 that takes the connection
// and never answers, so the send runs until its bound.
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTest>
#include <fstream>

#include "TestMain.h"
#include "WindowTestSupport.h"
#include "delivery/LabelDelivery.h"
#include "inventory/DescribedMachine.h"
#include "support/Fixtures.h"

using namespace brask;
using namespace brask::test;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const std::vector<fs::path>& files) {
  std::vector<std::string> names;
  for (const auto& f : files) names.push_back(f.extension().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The window's own delivery, with the settings of `ini`, and a send bound and a bound of each
// WMI source short enough for a test.
delivery::DeliverySources DeliveryWith(
    const fs::path& ini, std::chrono::milliseconds sourceBound = std::chrono::seconds(20)) {
  inventory::OcsDeliveryOptions options;
  options.connectTimeout = std::chrono::seconds(2);
  options.totalTimeout = std::chrono::seconds(3);
  return {[ini] { return delivery::ReadInventorySettings(ini); }, options, sourceBound};
}

}  // namespace

class DeliveryTests : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    wmi_.state().hangingClasses.clear();
    wmi_.state().classes.clear();
    if (HaveFixtures())
      ServeMachine(wmi_, {FixtureTables("VMWare.bin")}, {VideoController(u"GPU")});
  }
  void cleanup() { QCOMPARE(DialogCatcher::Instance().Take(), QStringList()); }

  // The server takes the connection and says nothing: the button says it is sending, the
  // window answers meanwhile, and at the bound the message names the server, the OCS document
  // stays beside the label and the GLPI file, and the window closes.
  void sendingKeepsTheWindowAnsweringAndAFailureKeepsTheDocument() {
    if (!HaveFixtures()) QSKIP("no SMBIOS fixtures");
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    const QString server =
        QStringLiteral("http://127.0.0.1:%1/ocsinventory").arg(silent.serverPort());
    TempDir temp;
    const fs::path ini = temp.path() / "BraskSerwis.ini";
    std::ofstream(ini, std::ios::binary)
        << "\xEF\xBB\xBF[Inventory]\r\nServer = " << server.toStdString() << "\r\nFiles = glpi\r\n";
    const std::u16string folder = LabelFolderBelow(temp.path());
    app::qt::BraskSerwisWindow window([&] { return folder; }, DeliveryWith(ini));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Controls c(window);

    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(c.BtnZapisz, Qt::LeftButton);
    QVERIFY2(clock.elapsed() < 1500, "the click waited for the delivery");
    QVERIFY(!c.BtnZapisz->isEnabled());
    QTRY_COMPARE(c.BtnZapisz->text(), QString::fromStdU16String(std::u16string(app::kSendingText)));
    QCOMPARE(Names(FilesIn(folder)), (std::vector<std::string>{".json", ".txt"}));

    // The window's thread is free: a timer of it fires, and a tab can be opened, while the
    // server holds the send.
    bool ticked = false;
    QTimer::singleShot(100, &window, [&] { ticked = true; });
    QTRY_VERIFY_WITH_TIMEOUT(ticked, 1000);
    QVERIFY(silent.hasPendingConnections() || silent.waitForNewConnection(1000));
    QVERIFY(window.isVisible());
    ClickTab(*c.AMenu, 1);
    QCOMPARE(c.AMenu->currentIndex(), 1);

    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 15000);
    const QStringList messages = DialogCatcher::Instance().Take();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains(server), qPrintable(messages[0]));
    const auto files = FilesIn(folder);
    QCOMPARE(Names(files), (std::vector<std::string>{".json", ".txt", ".xml"}));
    for (const auto& f : files)
      if (f.extension() == ".xml")
        QVERIFY2(messages[0].contains(QString::fromStdU16String(f.u16string())),
                 qPrintable(messages[0]));
  }

  // A WMI source that never answers (the graphics adapters', after the window has its lines):
  // the click returns at once, the button says the machine is being read, the window answers
  // meanwhile, and it closes once the source's bound has passed, the files written without it.
  void aSilentSourceHoldsNeitherTheWindowNorTheSaveBeyondItsBound() {
    if (!HaveFixtures()) QSKIP("no SMBIOS fixtures");
    TempDir temp;
    const fs::path ini = temp.path() / "BraskSerwis.ini";
    std::ofstream(ini, std::ios::binary) << "[Inventory]\r\nFiles = glpi, ocs\r\n";
    const std::u16string folder = LabelFolderBelow(temp.path());
    constexpr std::chrono::milliseconds kBound{1500};
    app::qt::BraskSerwisWindow window([&] { return folder; }, DeliveryWith(ini, kBound));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    wmi_.Class(u"root\\CIMV2", u"Win32_VideoController", {});
    wmi_.state().hangingClasses = {u"Win32_VideoController"};
    Controls c(window);

    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(c.BtnZapisz, Qt::LeftButton);
    QVERIFY2(clock.elapsed() < 500, "the click waited for the source");
    QCOMPARE(c.BtnZapisz->text(), QString::fromStdU16String(std::u16string(app::kReadingText)));
    bool ticked = false;
    QTimer::singleShot(100, &window, [&] { ticked = true; });
    QTRY_VERIFY_WITH_TIMEOUT(ticked, 1000);
    QVERIFY(window.isVisible());

    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 10000);
    QVERIFY2(clock.elapsed() >= kBound.count(), "closed before the source's bound");
    QCOMPARE(Names(FilesIn(folder)), (std::vector<std::string>{".json", ".txt", ".xml"}));
  }

  void settingsThatAskForNothingOrAreWrong_data() {
    QTest::addColumn<QByteArray>("settings");  // the file's bytes; empty: no file
    QTest::addColumn<QString>("message");      // after "Settings file "<file>", "
    QTest::newRow("no settings file") << QByteArray() << QString();
    QTest::newRow("nothing asked")
        << QByteArray("[Inventory]\r\nServer=\r\nFiles=\r\n") << QString();
    QTest::newRow("unknown format") << QByteArray("[Inventory]\r\n; ours\r\nFiles=glpi, xml\r\n")
                                    << QString(
                                           "line 3: Files \"glpi, xml\": unknown format \"xml\"; "
                                           "write glpi, ocs or both (glpi, ocs)");
  }

  // Without a delivery asked for, the save is what it always was; a wrong settings file is one
  // message, after which the window closes with its label saved.
  void settingsThatAskForNothingOrAreWrong() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, message);
    TempDir temp;
    const fs::path ini = temp.path() / "BraskSerwis.ini";
    if (!settings.isEmpty())
      std::ofstream(ini, std::ios::binary).write(settings.constData(), settings.size());
    const std::u16string folder = LabelFolderBelow(temp.path());
    app::qt::BraskSerwisWindow window([&] { return folder; }, DeliveryWith(ini));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(Controls(window).BtnZapisz, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 5000);
    const QStringList expected =
        message.isEmpty()
            ? QStringList()
            : QStringList{"Settings file \"" + QString::fromStdU16String(ini.u16string()) + "\", " +
                          message};
    QCOMPARE(DialogCatcher::Instance().Take(), expected);
    QCOMPARE(Names(FilesIn(folder)), std::vector<std::string>{".txt"});
  }

  // [Label] Disk = yes: the fourth caption and box show below the graphics card's, in the first
  // page's stack, the box with the line's start until this machine's disks are read; the line
  // as it stands is the label file's fourth.
  void theDiskLineWhereTheSettingsAskForIt() {
    TempDir temp;
    const fs::path ini = temp.path() / "BraskSerwis.ini";
    std::ofstream(ini, std::ios::binary) << "[Label]\r\nDisk = yes\r\n";
    const std::u16string folder = LabelFolderBelow(temp.path());
    app::qt::BraskSerwisWindow window([&] { return folder; }, DeliveryWith(ini));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* page = window.findChild<QWidget*>("TabSheet1");
    auto* caption = window.findChild<QLabel*>("Label4");
    auto* box = window.findChild<QLineEdit*>("EdDysk");
    QVERIFY(caption->isVisible() && box->isVisible());
    QCOMPARE(caption->text(), QString("Dysk:"));
    QCOMPARE(caption->geometry(), QRect(3, 177, page->width() - 6, 19));
    QCOMPARE(box->geometry(), QRect(3, 202, page->width() - 6, 27));
    QVERIFY2(box->text().startsWith("Dysk: "), qPrintable(box->text()));

    box->selectAll();
    TypeText(box, "Dysk: SSD 256 GB SATA");
    QTest::mouseClick(Controls(window).BtnZapisz, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 5000);
    const auto files = FilesIn(folder);
    QCOMPARE(files.size(), size_t{1});
    const std::string bytes = ReadBytes(files[0]);
    QVERIFY2(bytes.ends_with("\r\nDysk: SSD 256 GB SATA\r\n"), bytes.c_str());
    QCOMPARE(std::count(bytes.begin(), bytes.end(), '\n'), 4);
  }

 private:
  FakeWmi wmi_;
};

static const RegisterTestClass<DeliveryTests> registered;

#include "DeliveryTests.moc"
