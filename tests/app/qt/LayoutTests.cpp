// What the window looks like: texts, sizes and placement at 96 DPI, icon, font, the memo's
// behaviour and the order of keyboard focus.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "TestMain.h"
#include "WindowTestSupport.h"

using namespace brask;
using namespace brask::test;

class LayoutTests : public QObject {
  Q_OBJECT

 private slots:
  void init() { ServeMachine(wmi_, {}, {}); }
  void cleanup() { QCOMPARE(DialogCatcher::Instance().Take(), QStringList()); }

  void textsOfTheWindow() {
    app::qt::BraskSerwisWindow window;
    Controls c(window);
    QCOMPARE(window.windowTitle(), QString("Brask Serwis"));
    QCOMPARE(c.AMenu->count(), 2);
    QCOMPARE(c.AMenu->tabText(0), QString("Informacje do etykiety"));
    QCOMPARE(c.AMenu->tabText(1), QString("Informacje szczegółowe"));
    QCOMPARE(window.findChild<QLabel*>("Label1")->text(), QString("Procesor:"));
    QCOMPARE(window.findChild<QLabel*>("Label2")->text(), QString("Pamięć:"));
    QCOMPARE(window.findChild<QLabel*>("Label3")->text(), QString("Karta graficzna:"));
    QCOMPARE(c.BtnZapisz->text(), QString("Zapisz i zamknij"));
    QVERIFY(!c.BtnZapisz->isDefault() && !c.BtnZapisz->autoDefault());
  }

  // Client area 710 x 506 that the user cannot resize, centred; the banner unscaled at the top
  // left; a 16-pixel font; the 48 x 48 icon.
  void sizesAndPictures() {
    app::qt::BraskSerwisWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(710, 506));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    const QPoint offCentre =
        window.frameGeometry().center() - window.screen()->availableGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 2, "the window is not centred on the screen");

    const auto* banner = window.findChild<QLabel*>("Image1");
    QCOMPARE(banner->geometry(), QRect(0, 0, 710, 100));
    QCOMPARE(banner->pixmap().size(), QSize(710, 100));
    QVERIFY(!banner->hasScaledContents());
    QCOMPARE(Controls(window).AMenu->geometry(), QRect(0, 100, 710, 406));

    QCOMPARE(window.font().pixelSize(), 16);
    QCOMPARE(window.font().families().value(0), QString("Tahoma"));
    QCOMPARE(Controls(window).Szczegoly->font().pixelSize(), 16);
    QVERIFY(window.windowIcon().availableSizes().contains(QSize(48, 48)));
  }

  // The first page stacks caption and line three times from the top, margins 3, and the button
  // along the bottom edge.
  void firstPageStacksFromTheTop() {
    app::qt::BraskSerwisWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* page = window.findChild<QWidget*>("TabSheet1");
    const int width = page->width() - 6;

    const struct {
      const char* name;
      int top, height;
    } stack[] = {{"Label1", 3, 19},    {"EdProcesor", 28, 27}, {"Label2", 61, 19},
                 {"EdPamiec", 86, 27}, {"Label3", 119, 19},    {"EdKartaGraficzna", 144, 27}};
    for (const auto& row : stack) {
      const QWidget* w = window.findChild<QWidget*>(row.name);
      QCOMPARE(w->parentWidget(), page);
      QCOMPARE(w->geometry(), QRect(3, row.top, width, row.height));
    }
    const QWidget* button = Controls(window).BtnZapisz;
    QCOMPARE(button->geometry(), QRect(3, page->height() - 3 - 45, width, 45));
    // The disk line's caption and box only where the settings ask for it.
    QVERIFY(!window.findChild<QWidget*>("Label4")->isVisible());
    QVERIFY(!window.findChild<QWidget*>("EdDysk")->isVisible());
  }

  // The memo fills the second page, cannot be typed into, and wraps long lines under a
  // vertical scroll bar only.
  void memoWrapsAndIsReadOnly() {
    app::qt::BraskSerwisWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Controls c(window);
    c.AMenu->setCurrentIndex(1);
    QCOMPARE(c.Szczegoly->geometry(), window.findChild<QWidget*>("TabSheet2")->rect());

    c.Szczegoly->setPlainText(QString("Port Connector Information ").repeated(40));
    QTest::keyClicks(c.Szczegoly, "abc");
    QCOMPARE(c.Szczegoly->toPlainText(), QString("Port Connector Information ").repeated(40));
    QVERIFY(c.Szczegoly->verticalScrollBar()->isVisible());
    QVERIFY(!c.Szczegoly->horizontalScrollBar()->isVisible());
    QCOMPARE(c.Szczegoly->horizontalScrollBar()->maximum(), 0);
  }

  // Keyboard focus on the first page: button, memory, processor, graphics card.
  void tabOrderOfTheFirstPage() {
    app::qt::BraskSerwisWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Controls c(window);

    c.BtnZapisz->setFocus();
    const QWidget* expected[] = {c.EdPamiec, c.EdProcesor, c.EdKartaGraficzna};
    for (const QWidget* next : expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
  }

 private:
  FakeWmi wmi_;
};

static const RegisterTestClass<LayoutTests> registered;

#include "LayoutTests.moc"
