#pragma once
// The system's own words for an error code (GetLastError or HRESULT), in the user's language,
// as UTF-8 without the trailing full stop and line break; empty when the system has none.
#include <string>

namespace brask::platform::os_windows {

std::string SystemErrorText(unsigned long code);

}  // namespace brask::platform::os_windows
