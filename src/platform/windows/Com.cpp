#include <objbase.h>

#include "platform/Com.h"

namespace brask::platform {

// Apartment-threaded, as the window's thread needs. S_FALSE (initialised already) is a
// success and counts; RPC_E_CHANGED_MODE and the other failures do not.
bool CoInitialize() {
  return SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}
void CoUninitialize() {
  ::CoUninitialize();
}

}  // namespace brask::platform
