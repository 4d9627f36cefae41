/*
 * Reads short text files and link targets through plain system calls and reports failure as
 * nullopt, an empty string or a closed folder. ReadSmallFileAt does the reading for the path-based
 * functions, which pass AT_FDCWD, and FirstLineOf trims what it returns.
 */
#include "platform/linux/SmallFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace brask::platform::os_linux {

namespace {

constexpr size_t kLimit = 64 * 1024;

}  // namespace

// `error` is written only on failure; after a success it keeps whatever the caller had in it.
std::optional<std::string> ReadSmallFileAt(int folder, const char* file, int* error) {
  const int fd = ::openat(folder, file, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error != nullptr) *error = errno;
    return std::nullopt;
  }
  std::string text;
  char buffer[4096];
  bool failed = false;
  // Sixteen full buffers of 4096 bytes reach kLimit exactly. What follows stays unread, and the
  // cut text still counts as a success.
  while (text.size() < kLimit) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // No return here, so that the descriptor is closed below. Bytes read before the failure are
      // dropped.
      failed = true;
      if (error != nullptr) *error = errno;
    }
    if (got <= 0) break;
    text.append(buffer, static_cast<size_t>(got));
    // sysfs and procfs hand over an attribute in one read, and a short read of a regular
    // file is its end: the read that would say so is saved.
    if (static_cast<size_t>(got) < sizeof buffer) break;
  }
  ::close(fd);
  if (failed) return std::nullopt;
  if (text.size() > kLimit) text.resize(kLimit);
  return text;
}

std::optional<std::string> FirstLineOf(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::string_view blanks = " \t\r\n";
  std::string_view line(*text);
  // Without a newline find gives npos and the whole text is the line. " 0x8086 \r\n" gives
  // "0x8086".
  line = line.substr(0, line.find('\n'));
  const size_t begin = line.find_first_not_of(blanks);
  if (begin == std::string_view::npos) return std::nullopt;
  line = line.substr(begin, line.find_last_not_of(blanks) - begin + 1);
  return std::string(line);
}

OpenFolder::OpenFolder(const std::filesystem::path& folder)
    : fd_(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

// A parent that is not open makes this folder not open either, without a system call.
OpenFolder::OpenFolder(const OpenFolder& parent, const char* relative)
    : fd_(parent.fd_ < 0 ? -1 : ::openat(parent.fd_, relative, O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

OpenFolder::~OpenFolder() {
  if (fd_ >= 0) ::close(fd_);
}

std::string OpenFolder::LinkTarget(const char* relative) const {
  char target[4096];
  const ssize_t length = fd_ < 0 ? -1 : ::readlinkat(fd_, relative, target, sizeof target);
  if (length <= 0) return {};
  // readlinkat writes no terminating null, so the length it returned sets the end.
  return std::string(target, static_cast<size_t>(length));
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file) {
  return ReadSmallFileAt(AT_FDCWD, file.c_str());
}

std::optional<std::string> ReadFirstLine(const std::filesystem::path& file) {
  return FirstLineOf(ReadSmallFile(file));
}

}  // namespace brask::platform::os_linux
