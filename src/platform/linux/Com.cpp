#include "platform/Com.h"

namespace brask::platform {

bool CoInitialize() {
  return false;  // nothing to balance
}
void CoUninitialize() {}

}  // namespace brask::platform
