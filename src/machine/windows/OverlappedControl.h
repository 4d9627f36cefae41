#pragma once
// A driver request that ends by a deadline: DeviceIoControl on a handle opened with
// FILE_FLAG_OVERLAPPED, waited for no longer than the deadline, cancelled (CancelIoEx) when it
// is still pending then, and waited for until the driver has let go of its buffers.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace brask::machine::os_windows {

// 0 with `out` cut to what the driver returned; else the system's error code, ERROR_TIMEOUT
// for a request that had not ended by `deadline`.
uint32_t ControlUntil(HANDLE handle, DWORD code, const void* in, DWORD inSize,
                      std::vector<BYTE>& out, std::chrono::steady_clock::time_point deadline);

}  // namespace brask::machine::os_windows
