#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QtGlobal>

#include "app/qt/BraskSerwisWindow.h"

// Q_INIT_RESOURCE may not stand inside a namespace.
static void InitBraskSerwisResources() {
  Q_INIT_RESOURCE(BraskSerwis);
  Q_INIT_RESOURCE(Carbon);
}

namespace brask::app::qt {

void InitResources() {
  InitBraskSerwisResources();
}

QIcon ProgramIcon() {
  // Read as PNG and nothing else: left to find the format, Qt would load every image plugin
  // installed to ask it, before the PNG reader it has built in.
  QImageReader reader(QStringLiteral(":/images/BraskSerwis.png"), "png");
  reader.setAutoDetectImageFormat(false);
  return QIcon(QPixmap::fromImage(reader.read()));
}

}  // namespace brask::app::qt
