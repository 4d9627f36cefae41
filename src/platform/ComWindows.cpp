#include <objbase.h>

#include "platform/Com.h"

namespace brask::platform {

// Apartment-threaded, as the window's thread needs; the results are not looked at: a second
// call on an initialised thread (S_FALSE) still has to be balanced by CoUninitialize, and a
// failed one leaves the later COM calls to report their own errors.
void CoInitialize() {
  (void)::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}
void CoUninitialize() {
  ::CoUninitialize();
}

}  // namespace brask::platform
