#include <windows.h>

#include <cstdlib>
#include <string>

#include "base/Error.h"
#include "platform/ProgramFile.h"
#include "platform/windows/SystemError.h"

namespace brask::platform {

std::filesystem::path RunningProgramFile() {
  // Long paths (\\?\ or a longer MAX_PATH) do not fit a fixed buffer: grow until the name fits.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0)
      throw base::Error("Cannot find the program's own file: " +
                        os_windows::SystemErrorText(::GetLastError()));
    if (length < buffer.size()) {
      buffer.resize(length);
      return std::filesystem::path(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
}

// The user's profile folder. The label files never go there: a Windows copy keeps them beside
// the .exe.
std::optional<std::filesystem::path> HomeFolder() {
  const wchar_t* profile = ::_wgetenv(L"USERPROFILE");
  if (profile == nullptr || profile[0] == L'\0') return std::nullopt;
  const std::filesystem::path folder(profile);
  if (!folder.is_absolute()) return std::nullopt;
  return folder;
}

// The settings never come from there either: a Windows copy reads them beside the .exe.
std::optional<std::filesystem::path> ConfigurationFolder() {
  const wchar_t* data = ::_wgetenv(L"APPDATA");
  if (data == nullptr || data[0] == L'\0') return std::nullopt;
  const std::filesystem::path folder(data);
  if (!folder.is_absolute()) return std::nullopt;
  return folder;
}

}  // namespace brask::platform
