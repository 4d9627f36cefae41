// ReadRegularFile on Linux: opened without waiting (O_NONBLOCK: opening a FIFO for reading
// otherwise blocks until a writer comes), then judged by what the descriptor is, so that no
// file swapped in between a check and the open is ever read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FileBytes.h"

namespace brask::platform {

namespace {

// ReadRegularFile asks only after S_ISREG has failed, so a regular file has no branch here.
const char* KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISSOCK(mode)) return "a socket";
  return "something else";
}

// Closes the descriptor on every way out of ReadRegularFile, throws included. Copies are deleted
// because two owners would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::vector<uint8_t> ReadRegularFile(const std::filesystem::path& file, size_t limit) {
  // O_NOCTTY keeps a terminal opened by this path from becoming the process's controlling terminal
  // before the check below turns it away.
  const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    // Saved first, because building the message may itself change errno.
    const int error = errno;
    throw FileReadError(FileReadError::Cause::kOpen, error,
                        "Cannot open " + file.string() + ": " + std::strerror(error));
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    const int error = errno;
    throw FileReadError(FileReadError::Cause::kRead, error,
                        "Cannot read " + file.string() + ": " + std::strerror(error));
  }
  if (!S_ISREG(info.st_mode))
    throw FileReadError(FileReadError::Cause::kNotRegular, 0,
                        file.string() + " is not a regular file but " + KindOf(info.st_mode));
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      throw FileReadError(FileReadError::Cause::kRead, error,
                          "Cannot read " + file.string() + ": " + std::strerror(error));
    }
    // An empty file ends at the first read and gives an empty vector, not an error.
    if (got == 0) return bytes;
    bytes.insert(bytes.end(), buffer, buffer + got);
    // Counts the bytes that arrived, not st_size, so a file growing meanwhile is caught too.
    // Exactly `limit` bytes still pass. With limit 100000 and full reads, the second read makes
    // 131072 and throws.
    if (bytes.size() > limit)
      throw FileReadError(
          FileReadError::Cause::kTooLarge, 0,
          file.string() + ": the file is larger than " + std::to_string(limit) + " bytes");
  }
}

}  // namespace brask::platform
