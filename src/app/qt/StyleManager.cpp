#include "app/qt/StyleManager.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QStyleFactory>

namespace brask::app::qt {

bool TrySetStyle(const QString& name) {
  QFile sheet(QStringLiteral(":/styles/") + name.toUpper());
  if (!sheet.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QMessageBox::critical(nullptr, QCoreApplication::applicationName(),
                          QStringLiteral("Style '%1' not found").arg(name));
    return false;
  }
  // Style sheets draw most evenly over Fusion, whatever the platform's own style is.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
    QApplication::setStyle(fusion);
  }
  qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
  return true;
}

}  // namespace brask::app::qt
