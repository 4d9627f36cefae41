/*
 * Fetches the system's message for an error code into a buffer Windows allocates, copies and frees
 * it, then trims the copy and converts it.
 */
#include <windows.h>

#include "base/Utf.h"
#include "platform/windows/SystemError.h"

namespace brask::platform::os_windows {

std::string SystemErrorText(unsigned long code) {
  wchar_t* buffer = nullptr;
  // With ALLOCATE_BUFFER the call stores a pointer to its own allocation in `buffer`, hence the
  // cast; IGNORE_INSERTS leaves placeholders such as %1 alone, as no arguments are passed.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // No message is no exception: Reason in WholeFile.cpp then shows the number instead.
  if (length == 0 || buffer == nullptr) return {};
  std::u16string text(reinterpret_cast<const char16_t*>(buffer), length);
  ::LocalFree(buffer);
  // It goes into a sentence of ours: "... failed: Access denied (0x80070005)".
  while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' ' ||
                           text.back() == u'.'))
    text.pop_back();
  return base::Utf16ToUtf8(text);
}

}  // namespace brask::platform::os_windows
