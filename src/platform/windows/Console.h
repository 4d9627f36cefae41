#pragma once
// Windows only: the writes behind WriteStdout and WriteStderr, on any handle, for the tests.
#include <windows.h>

#include <string_view>

namespace brask::platform::os_windows {

enum class OutputKind { Text, Bytes };

// A console gets the text as UTF-16 with CR LF; a file or pipe gets the UTF-8 bytes, with
// CR LF line ends for text. A pipe whose reader has gone takes nothing and is no error; any
// other failure throws base::Error with the system's reason.
void WriteToHandle(HANDLE handle, std::string_view data, OutputKind kind);

}  // namespace brask::platform::os_windows
