/*
 * Sends one control request to a device and waits for it until the deadline, then cancels it and
 * stays until the driver has finished with it. Success returns 0 and cuts `out` to the bytes
 * returned; failure returns an error code and leaves its size alone.
 */
#include "machine/windows/OverlappedControl.h"

#include <algorithm>

namespace brask::machine::os_windows {

uint32_t ControlUntil(HANDLE handle, DWORD code, const void* in, DWORD inSize,
                      std::vector<BYTE>& out, std::chrono::steady_clock::time_point deadline) {
  OVERLAPPED overlapped{};
  overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (overlapped.hEvent == nullptr) return GetLastError();
  // Closes the event on every way out below.
  struct EventCloser {
    HANDLE event;
    ~EventCloser() { CloseHandle(event); }
  } closer{overlapped.hEvent};

  DWORD returned = 0;
  uint32_t error = 0;
  if (!DeviceIoControl(handle, code, const_cast<void*>(in), inSize, out.data(),
                       static_cast<DWORD>(out.size()), &returned, &overlapped)) {
    error = GetLastError();
    if (error != ERROR_IO_PENDING) return error == 0 ? ERROR_GEN_FAILURE : error;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Rounded up, so 0.4 ms left still waits 1 ms; a deadline already past waits 0. The upper end
    // stays below INFINITE, which would wait forever.
    const DWORD wait = static_cast<DWORD>(std::clamp<long long>(left.count(), 0, INFINITE - 1));
    bool timedOut = false;
    if (WaitForSingleObject(overlapped.hEvent, wait) != WAIT_OBJECT_0) {
      CancelIoEx(handle, &overlapped);
      timedOut = true;
    }
    // The request's buffers are the driver's until it has ended, cancelled or not.
    if (GetOverlappedResult(handle, &overlapped, &returned, TRUE)) {
      error = 0;  // it ended just before the cancel came
    } else {
      error = GetLastError();
      // An abort that did not follow the timeout keeps its own code.
      if (timedOut && error == ERROR_OPERATION_ABORTED) return ERROR_TIMEOUT;
      return error == 0 ? ERROR_GEN_FAILURE : error;
    }
  }
  out.resize(std::min<size_t>(returned, out.size()));
  return 0;
}

}  // namespace brask::machine::os_windows
