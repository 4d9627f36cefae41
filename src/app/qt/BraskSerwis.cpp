// The desktop program: one window, started with no arguments.
#include <QApplication>
#include <QIcon>
#include <QString>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/qt/BraskSerwisWindow.h"
#include "app/qt/StyleManager.h"
#include "platform/Com.h"
#include "platform/ElevatedTableDump.h"

namespace {

// Qt's messages while it connects to the display are held back. When it finds no display it
// ends the program with a fatal message (an abort, with a core dump); one clear line of ours
// and exit status 1 take the place of both.
struct HeldMessage {
  QtMsgType type;
  QString category, text;
};
std::vector<HeldMessage>& Held() {
  static std::vector<HeldMessage> messages;
  return messages;
}
QtMessageHandler previousHandler = nullptr;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The platform Qt is told to use, by "-platform NAME" or QT_QPA_PLATFORM; empty for its default.
std::string ChosenPlatform(int argc, char* argv[]) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "-platform") return argv[i + 1];
  return Environment("QT_QPA_PLATFORM");
}

// Only Qt's default and the desktop platforms (X11, Wayland) need a display; offscreen,
// minimal and the like (the window tests) fail, if ever, for other reasons.
bool NeedsDisplay(const std::string& platform) {
  return platform.empty() || platform.starts_with("xcb") || platform.starts_with("wayland");
}

// What went wrong, for "cannot open the window ...": which display, and Qt's first word on it
// ("could not connect to display :1"), which tells an unreachable display from a missing
// library.
std::string DisplayFault() {
  std::string display;
  if (const std::string x = Environment("DISPLAY"); !x.empty())
    display = "DISPLAY=" + x;
  else if (const std::string w = Environment("WAYLAND_DISPLAY"); !w.empty())
    display = "WAYLAND_DISPLAY=" + w;
  else
    return ": no display is set (DISPLAY and WAYLAND_DISPLAY are empty)";
  std::string fault = " on the display " + display;
  if (!Held().empty()) {
    const std::string qt = Held().front().text.toStdString();
    fault += " (" + qt.substr(0, qt.find('\n')) + ")";
  }
  return fault;
}

void HoldBackWhileConnecting(QtMsgType type, const QMessageLogContext& context,
                             const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr,
                 "BraskSerwis: cannot open the window%s. Set DISPLAY to a running display, or "
                 "use \"brask label\" or \"brask report\" on the command line.\n",
                 DisplayFault().c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
  Held().push_back({type, QString::fromUtf8(context.category ? context.category : ""), text});
}

void PassOnHeldMessages() {
  qInstallMessageHandler(previousHandler);
  for (const auto& m : Held()) {
    const QByteArray category = m.category.toUtf8();
    const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
    qt_message_output(m.type, context, m.text);
  }
  Held().clear();
}

}  // namespace

int main(int argc, char* argv[]) {
  // The code page and number separators come from the user's locale.
  std::setlocale(LC_ALL, "");
  // COM for the main thread, for the whole run (the SMBIOS reader relies on it).
  const brask::platform::ComScope com;
  // The window runs as the user; where the firmware tables are root-only, the reader may have
  // brask read them with the administrator's password (brask itself never asks).
  brask::platform::EnableElevatedTableDump(BRASK_INSTALLED_HELPER);

  const bool needsDisplay = NeedsDisplay(ChosenPlatform(argc, argv));
  if (needsDisplay) previousHandler = qInstallMessageHandler(&HoldBackWhileConnecting);
  QApplication application(argc, argv);
  if (needsDisplay) PassOnHeldMessages();

  brask::app::qt::InitResources();
  application.setWindowIcon(brask::app::qt::ProgramIcon());
  // A top-level Qt window has its own task-bar button, showing its caption.

  brask::app::qt::TrySetStyle(QStringLiteral("Carbon"));

  brask::app::qt::BraskSerwisWindow window;  // FormCreate runs here, before the window shows
  window.show();
  return application.exec();  // ends when the window closes
}
