#pragma once
// Names of the WMI status codes (HRESULTs 8004xxxxh), for error messages: a technician can look
// up WBEM_E_INVALID_NAMESPACE, not 2147749902.
#include <cstdint>
#include <string_view>

namespace brask::platform::os_windows {

// "WBEM_E_NOT_FOUND" for 0x80041002; empty for a code that is not a WMI status.
std::string_view WbemStatusName(uint32_t code);

}  // namespace brask::platform::os_windows
