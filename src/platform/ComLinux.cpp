/*
 * Empty bodies spare callers a platform check of their own.
 */
#include "platform/Com.h"

namespace brask::platform {

void CoInitialize() {}
void CoUninitialize() {}

}  // namespace brask::platform
