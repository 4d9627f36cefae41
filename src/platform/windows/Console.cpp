/*
 * Writes program output straight to Windows handles and reads the command line as UTF-8. The
 * stdout and stderr functions flush the C stream, look up the standard handle and pass the data to
 * WriteToHandle, which picks the console or the file path. Failed writes surface as base::Error,
 * except on stderr, where they are swallowed.
 */
#include "platform/windows/Console.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/Error.h"
#include "base/Utf.h"
#include "platform/Console.h"
#include "platform/windows/SystemError.h"

namespace brask::platform {

namespace {

[[noreturn]] void ThrowWriteError(DWORD error) {
  std::string reason = os_windows::SystemErrorText(error);
  if (reason.empty()) reason = "system error " + std::to_string(error);
  throw base::Error("cannot write to standard output: " + reason);
}

void WriteToConsole(HANDLE handle, std::string_view utf8) {
  // Converted whole before it is cut into chunks, so no UTF-8 sequence is split between two
  // writes.
  const std::u16string wide = base::Utf8ToUtf16(utf8);
  std::u16string text;
  text.reserve(wide.size());
  for (char16_t c : wide) {
    if (c == u'\n') text.push_back(u'\r');
    text.push_back(c);
  }
  for (size_t done = 0; done < text.size();) {
    DWORD written = 0;
    // 20000 units go out as 8192, 8192 and 3616; a short write just moves the start of the next
    // chunk.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - done, 8192));
    if (!::WriteConsoleW(handle, text.data() + done, chunk, &written, nullptr))
      ThrowWriteError(::GetLastError());
    // A success that wrote nothing would otherwise loop forever.
    if (written == 0) ThrowWriteError(ERROR_WRITE_FAULT);
    done += written;
  }
}

void WriteToFile(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    // At most 1 MiB a call, which also keeps a large size_t within a DWORD.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 20));
    if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr)) {
      const DWORD error = ::GetLastError();
      // The reading end of the pipe is closed (`brask report | more`, quit early); Wine says
      // ERROR_PIPE_NOT_CONNECTED where the pipe is a Unix one.
      if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED)
        return;
      ThrowWriteError(error);
    }
    if (written == 0) ThrowWriteError(ERROR_WRITE_FAULT);
    bytes.remove_prefix(written);
  }
}

// Expects bare \n line ends: "a\nb\n" becomes "a\r\nb\r\n".
std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

void WriteStandard(DWORD which, std::string_view data, os_windows::OutputKind kind) {
  const HANDLE handle = ::GetStdHandle(which);
  // No standard handle at all (started without one): there is nothing to write to.
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return;
  os_windows::WriteToHandle(handle, data, kind);
}

}  // namespace

void os_windows::WriteToHandle(HANDLE handle, std::string_view data, OutputKind kind) {
  DWORD mode = 0;
  // GetConsoleMode succeeds only on a console handle, so the call is the test and the mode itself
  // goes unused. Bytes skip it and go out unchanged even to a console.
  if (kind == OutputKind::Text && ::GetConsoleMode(handle, &mode))
    WriteToConsole(handle, data);
  else if (kind == OutputKind::Text)
    WriteToFile(handle, WithCrLf(data));
  else
    WriteToFile(handle, data);
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  // Falls back to argv, in whatever encoding the runtime gave it, without the program's name; argc
  // of 0 gives an empty list.
  if (wide == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i)
    args.push_back(base::Utf16ToUtf8(reinterpret_cast<const char16_t*>(wide[i])));
  ::LocalFree(wide);
  return args;
}

void WriteStdout(std::string_view utf8) {
  // Text still buffered by stdio must go out first, or it would appear after this write, which
  // bypasses the buffer.
  std::fflush(stdout);
  WriteStandard(STD_OUTPUT_HANDLE, utf8, os_windows::OutputKind::Text);
}

void WriteStdoutBytes(std::string_view bytes) {
  std::fflush(stdout);
  WriteStandard(STD_OUTPUT_HANDLE, bytes, os_windows::OutputKind::Bytes);
}

void WriteStderr(std::string_view utf8) {
  std::fflush(stderr);
  // A failed error message has nowhere left to be reported, and must not replace the error being
  // told.
  try {
    WriteStandard(STD_ERROR_HANDLE, utf8, os_windows::OutputKind::Text);
  } catch (const base::Error&) {
  }
}

}  // namespace brask::platform
