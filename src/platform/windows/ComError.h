#pragma once
// Failing HRESULTs as base::Error: what failed, the system's text for the code, the code in
// hexadecimal and, for WMI's own codes, their WBEM_E_ name.
#include <windows.h>

#include <string>
#include <string_view>

namespace brask::platform::os_windows {

// "Invalid namespace (0x8004100E WBEM_E_INVALID_NAMESPACE)"; the name or the number alone when
// the system has no text for the code.
std::string DescribeHresult(HRESULT hr);

// Throws "<what> failed: <DescribeHresult>" when hr is a failure code.
void ThrowIfFailed(HRESULT hr, std::string_view what);

}  // namespace brask::platform::os_windows
