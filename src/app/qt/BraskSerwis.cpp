// The desktop program: one window, started with no arguments.
#include <QApplication>
#include <QIcon>
#include <clocale>

#include "app/qt/BraskSerwisWindow.h"
#include "app/qt/StyleManager.h"
#include "platform/Com.h"
#include "platform/ElevatedTableDump.h"

int main(int argc, char* argv[]) {
  // The code page and number separators come from the user's locale.
  std::setlocale(LC_ALL, "");
  // COM for the main thread, for the whole run (the SMBIOS reader relies on it).
  const brask::platform::ComScope com;
  // The window runs as the user; where the firmware tables are root-only, the reader may have
  // brask read them with the administrator's password (brask itself never asks).
  brask::platform::EnableElevatedTableDump(BRASK_INSTALLED_HELPER);

  QApplication application(argc, argv);
  brask::qt::InitResources();
  application.setWindowIcon(QIcon(QStringLiteral(":/images/BraskSerwis.png")));
  // A top-level Qt window has its own task-bar button, showing its caption.

  brask::qt::TrySetStyle(QStringLiteral("Carbon"));

  brask::qt::BraskSerwisWindow window;  // FormCreate runs here, before the window shows
  window.show();
  return application.exec();  // ends when the window closes
}
