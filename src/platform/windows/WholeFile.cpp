#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/WholeFile.h"
#include "platform/windows/SystemError.h"

namespace brask::platform {

namespace {

std::string Reason(DWORD error) {
  std::string text = os_windows::SystemErrorText(error);
  return text.empty() ? "system error " + std::to_string(error) : text;
}

DWORD Attributes(const std::filesystem::path& path) {
  return ::GetFileAttributesW(path.c_str());
}

bool IsFolder(const std::filesystem::path& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void MakeFolder(const std::filesystem::path& folder) {
  // A link or junction to a folder carries the folder attribute too.
  if (IsFolder(folder)) return;
  // Only parents that are not there at all are made; whatever else stands in the way (a file
  // where a folder should be), the system's reason for this folder names it.
  const std::filesystem::path parent = folder.parent_path();
  if (!parent.empty() && parent != folder && Attributes(parent) == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) MakeFolder(parent);
  }
  if (::CreateDirectoryW(folder.c_str(), nullptr)) return;
  const DWORD error = ::GetLastError();
  if (error == ERROR_ALREADY_EXISTS && IsFolder(folder)) return;  // made by another save just now
  throw FolderCreateError(Reason(error));
}

}  // namespace

void MakeFolders(const std::filesystem::path& folder) {
  // "a\Komputery\" names the folder "a\Komputery".
  MakeFolder(folder.has_filename() ? folder : folder.parent_path());
}

WholeFile::WholeFile(const std::filesystem::path& firstName, std::string_view bytes) {
  static std::atomic<unsigned> counter{0};
  // A name of its own in the target's folder, so the move stays on one volume.
  HANDLE handle = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring name = L".";
    name += firstName.filename().wstring();
    name += L'.';
    name += std::to_wstring(::GetCurrentProcessId());
    name += L'.';
    name += std::to_wstring(counter++);
    name += L".tmp";
    temporary_ = firstName.parent_path() / name;
    // No sharing while it is written.
    handle = ::CreateFileW(temporary_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (handle == INVALID_HANDLE_VALUE) throw FileCreateError(Reason(::GetLastError()));

  DWORD error = ERROR_SUCCESS;
  while (!bytes.empty() && error == ERROR_SUCCESS) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1 << 20));
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr))
      error = ::GetLastError();
    else if (written == 0)
      error = ERROR_DISK_FULL;
    else
      bytes.remove_prefix(written);
  }
  // Every byte on disk before the file gets a name, so a crash cannot leave an empty label.
  if (error == ERROR_SUCCESS && !::FlushFileBuffers(handle)) error = ::GetLastError();
  if (!::CloseHandle(handle) && error == ERROR_SUCCESS) error = ::GetLastError();
  if (error != ERROR_SUCCESS) {
    ::DeleteFileW(temporary_.c_str());
    throw FileWriteError(Reason(error));
  }
}

WholeFile::~WholeFile() {
  if (!named_) ::DeleteFileW(temporary_.c_str());
}

bool WholeFile::TryName(const std::filesystem::path& file) {
  // Without MOVEFILE_REPLACE_EXISTING the file system (or the file server, for a share)
  // refuses a name that is there, in the same step as the move.
  if (!::MoveFileExW(temporary_.c_str(), file.c_str(), MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return false;
    throw FileCreateError(Reason(error));
  }
  named_ = true;
  return true;
}

}  // namespace brask::platform
