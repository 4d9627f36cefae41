#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>

#include "platform/Console.h"
#include "platform/Utf.h"

namespace brask::platform {

namespace {

// A console takes UTF-16 whatever its code page; a file or pipe gets the UTF-8 bytes, with
// CR LF line ends as Windows programs write them.
void Write(DWORD which, FILE* stream, std::string_view utf8) {
  const HANDLE handle = ::GetStdHandle(which);
  DWORD mode = 0;
  if (handle != INVALID_HANDLE_VALUE && handle != nullptr && ::GetConsoleMode(handle, &mode)) {
    const std::u16string wide = Utf8ToUtf16(utf8);
    std::u16string text;
    text.reserve(wide.size());
    for (char16_t c : wide) {
      if (c == u'\n') text.push_back(u'\r');
      text.push_back(c);
    }
    for (size_t done = 0; done < text.size();) {
      DWORD written = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - done, 8192));
      if (!::WriteConsoleW(handle, text.data() + done, chunk, &written, nullptr) || written == 0)
        return;
      done += written;
    }
    return;
  }
  std::fwrite(utf8.data(), 1, utf8.size(), stream);  // text mode: "\n" becomes CR LF
  std::fflush(stream);
}

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i)
    args.push_back(Utf16ToUtf8(reinterpret_cast<const char16_t*>(wide[i])));
  ::LocalFree(wide);
  return args;
}

void WriteStdout(std::string_view utf8) {
  Write(STD_OUTPUT_HANDLE, stdout, utf8);
}
void WriteStdoutBytes(std::string_view bytes) {
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);  // no CR before LF bytes
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

void WriteStderr(std::string_view utf8) {
  Write(STD_ERROR_HANDLE, stderr, utf8);
}

}  // namespace brask::platform
