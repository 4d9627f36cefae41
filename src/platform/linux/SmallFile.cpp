#include "platform/linux/SmallFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace brask::platform::os_linux {

namespace {
constexpr size_t kLimit = 64 * 1024;
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[4096];
  bool failed = false;
  while (text.size() < kLimit) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failed = true;
    if (got <= 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  if (failed) return std::nullopt;
  if (text.size() > kLimit) text.resize(kLimit);
  return text;
}

std::optional<std::string> ReadFirstLine(const std::filesystem::path& file) {
  const auto text = ReadSmallFile(file);
  if (!text) return std::nullopt;
  const std::string_view blanks = " \t\r\n";
  std::string_view line(*text);
  line = line.substr(0, line.find('\n'));
  const size_t begin = line.find_first_not_of(blanks);
  if (begin == std::string_view::npos) return std::nullopt;
  line = line.substr(begin, line.find_last_not_of(blanks) - begin + 1);
  return std::string(line);
}

}  // namespace brask::platform::os_linux
