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

}  // namespace brask::app::qt
