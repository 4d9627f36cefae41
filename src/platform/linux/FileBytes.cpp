// Whole files on Linux, read with open and read: no C++ stream, whose first use in a run sets
// up the C++ locales (about 1% of `brask report`'s time).
//
// ReadRegularFile opens without waiting (O_NONBLOCK: opening a FIFO for reading otherwise
// blocks until a writer comes), then judges by what the descriptor is, so that no file swapped
// in between a check and the open is ever read. ReadWholeFile takes what it is given, a pipe
// too (`--from <(zcat table.gz)`).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FileBytes.h"

namespace brask::platform {

namespace {

const char* KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISSOCK(mode)) return "a socket";
  return "something else";
}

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

Descriptor Open(const std::filesystem::path& file, int flags) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | flags);
  if (fd < 0) {
    const int error = errno;
    throw FileReadError(FileReadError::Cause::kOpen, error,
                        "Cannot open " + file.string() + ": " + std::strerror(error));
  }
  return Descriptor(fd);
}

std::vector<uint8_t> ReadToEnd(const Descriptor& fd, const std::filesystem::path& file,
                               size_t limit) {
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
    if (got == 0) return bytes;
    bytes.insert(bytes.end(), buffer, buffer + got);
    if (bytes.size() > limit)
      throw FileReadError(
          FileReadError::Cause::kTooLarge, 0,
          file.string() + ": the file is larger than " + std::to_string(limit) + " bytes");
  }
}

}  // namespace

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& file, size_t limit) {
  return ReadToEnd(Open(file, 0), file, limit);
}

std::vector<uint8_t> ReadRegularFile(const std::filesystem::path& file, size_t limit) {
  const Descriptor fd = Open(file, O_NONBLOCK);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    const int error = errno;
    throw FileReadError(FileReadError::Cause::kRead, error,
                        "Cannot read " + file.string() + ": " + std::strerror(error));
  }
  if (!S_ISREG(info.st_mode))
    throw FileReadError(FileReadError::Cause::kNotRegular, 0,
                        file.string() + " is not a regular file but " + KindOf(info.st_mode));
  return ReadToEnd(fd, file, limit);
}

}  // namespace brask::platform
