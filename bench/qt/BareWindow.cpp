// A bare Qt window of the program's size, with no content: what any Qt Widgets program pays to
// be on screen, the floor scripts/measure-start.sh holds the window's start against.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Bare"));
  window.resize(710, 506);  // the client area of the program's window (BraskSerwisKod.ui)
  window.show();
  return application.exec();
}
