#pragma once
// Visual styles carried inside the program as Qt resources (":/styles/<NAME>", the name in
// upper case), each a Qt style sheet.
#include <QString>

namespace brask::app::qt {

// Applies the style to the whole application. When the program carries no such style, shows
// the error dialog "Style '<name>' not found" and leaves the standard look; false then.
bool TrySetStyle(const QString& name);

}  // namespace brask::app::qt
