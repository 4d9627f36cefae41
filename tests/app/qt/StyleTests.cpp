// The "Carbon" style carried inside the program, and the dialog when it is missing.
#include <QApplication>
#include <QTest>

#include "TestMain.h"
#include "WindowTestSupport.h"
#include "app/qt/StyleManager.h"

using namespace brask;
using namespace brask::test;

// The style's resource, as the program registers it; Q_*_RESOURCE stand outside namespaces.
static void RemoveCarbonResource() {
  Q_CLEANUP_RESOURCE(Carbon);
}
static void RestoreCarbonResource() {
  Q_INIT_RESOURCE(Carbon);
}

class StyleTests : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    QCOMPARE(DialogCatcher::Instance().Take(), QStringList());
    qApp->setStyleSheet(QString());
  }

  void carbonIsCarriedAndApplied() {
    QVERIFY(app::qt::TrySetStyle("Carbon"));
    QVERIFY(qApp->styleSheet().contains("QPushButton"));
  }

  void missingStyleShowsTheDialogAndKeepsTheStandardLook() {
    RemoveCarbonResource();
    const bool applied = app::qt::TrySetStyle("Carbon");
    RestoreCarbonResource();
    QVERIFY(!applied);
    QCOMPARE(DialogCatcher::Instance().Take(), QStringList{"Style 'Carbon' not found"});
    QVERIFY(qApp->styleSheet().isEmpty());

    // The window still opens afterwards.
    FakeWmi wmi;
    ServeMachine(wmi, {}, {});
    app::qt::BraskSerwisWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
  }

  void unknownNameIsNamedInTheDialog() {
    QVERIFY(!app::qt::TrySetStyle("Graphite"));
    QCOMPARE(DialogCatcher::Instance().Take(), QStringList{"Style 'Graphite' not found"});
  }
};

static const RegisterTestClass<StyleTests> registered;

#include "StyleTests.moc"
