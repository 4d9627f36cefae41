#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/WholeFile.h"

namespace brask::platform {

namespace {

std::string Reason(int error) {
  return std::strerror(error);
}

// Closes and removes the temporary file unless it was put in place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    // A hidden name of its own in the target's folder, so the rename stays on one file system.
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = target.parent_path() /
              ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
               std::to_string(counter++) + ".tmp");
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) throw FileCreateError(Reason(errno));
  }
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!placed_) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) throw FileWriteError(Reason(errno));
      if (written == 0) throw FileWriteError(Reason(ENOSPC));
      bytes.remove_prefix(static_cast<size_t>(written));
    }
  }

  // Every byte on disk before the name changes, so a crash cannot leave an empty label file.
  void Finish() {
    if (::fsync(fd_) != 0) throw FileWriteError(Reason(errno));
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throw FileWriteError(Reason(errno));
  }

  void PutInPlace(const std::filesystem::path& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) throw FileCreateError(Reason(errno));
    placed_ = true;
  }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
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
