// A bare Qt window of the program's size, with no content: what any Qt Widgets program pays to
// be on screen, the floor scripts/measure-start.sh holds the window's start against. Usage:
//   brask_bare_window [TITLE [text | tabs]]
// "text" adds one label, "tabs" a tab control of two pages with one line edit: what showing any
// text, and the form's least content, cost over that floor.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Bare"));
  window.resize(710, 506);  // the client area of the program's window (BraskSerwisKod.ui)
  const QString content = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  if (content == QStringLiteral("text")) {
    new QLabel(QStringLiteral("Procesor:"), &window);
  } else if (content == QStringLiteral("tabs")) {
    auto* tabs = new QTabWidget(&window);
    tabs->resize(window.size());
    auto* first = new QWidget;
    new QLineEdit(QStringLiteral("Procesor"), first);
    tabs->addTab(first, QStringLiteral("Informacje do etykiety"));
    tabs->addTab(new QWidget, QStringLiteral("Informacje szczegółowe"));
  }
  window.show();
  return application.exec();
}
