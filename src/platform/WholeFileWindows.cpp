#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/SystemErrorWindows.h"
#include "platform/WholeFile.h"

namespace brask::platform {

namespace {

std::string Reason(DWORD error) {
  std::string text = SystemErrorText(error);
  return text.empty() ? "system error " + std::to_string(error) : text;
}

// Closes and deletes the temporary file unless it was put in place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    // A name of its own in the target's folder, so the move stays on one volume.
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = target.parent_path() / (L"." + target.filename().wstring() + L"." +
                                      std::to_wstring(::GetCurrentProcessId()) + L"." +
                                      std::to_wstring(counter++) + L".tmp");
      // No sharing while it is written.
      handle_ = ::CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle_ != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (handle_ == INVALID_HANDLE_VALUE) throw FileCreateError(Reason(::GetLastError()));
  }
  ~TemporaryFile() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    if (!placed_) ::DeleteFileW(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1 << 20));
      DWORD written = 0;
      if (!::WriteFile(handle_, bytes.data(), chunk, &written, nullptr))
        throw FileWriteError(Reason(::GetLastError()));
      if (written == 0) throw FileWriteError(Reason(ERROR_DISK_FULL));
      bytes.remove_prefix(written);
    }
  }

  // Every byte on disk before the name changes, so a crash cannot leave an empty label file.
  void Finish() {
    if (!::FlushFileBuffers(handle_)) throw FileWriteError(Reason(::GetLastError()));
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(handle)) throw FileWriteError(Reason(::GetLastError()));
  }

  void PutInPlace(const std::filesystem::path& target) {
    if (!::MoveFileExW(path_.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      throw FileCreateError(Reason(::GetLastError()));
    placed_ = true;
  }

 private:
  std::filesystem::path path_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  bool placed_ = false;
};

}  // namespace

void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes) {
  TemporaryFile temporary(file);
  temporary.Write(bytes);
  temporary.Finish();
  temporary.PutInPlace(file);
}

}  // namespace brask::platform
