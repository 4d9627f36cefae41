// Whole files on Windows, read through a C++ stream (which takes the path's UTF-16 name as it
// is).
//
// ReadRegularFile: a name in a folder is a file or a folder (pipes and devices have names of
// their own, \\.\pipe\… and \\.\…), so what the name is, asked first, decides.
#include "platform/FileBytes.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace brask::platform {

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& file, size_t limit) {
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    const int error = errno;
    throw FileReadError(FileReadError::Cause::kOpen, error,
                        "Cannot open " + file.string() + ": " +
                            (error != 0 ? std::strerror(error) : "no such file"));
  }
  std::vector<uint8_t> bytes;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (bytes.size() > limit)
      throw FileReadError(
          FileReadError::Cause::kTooLarge, 0,
          file.string() + ": the file is larger than " + std::to_string(limit) + " bytes");
  }
  if (in.bad()) {
    const int error = errno;
    throw FileReadError(FileReadError::Cause::kRead, error,
                        "Cannot read " + file.string() + ": " + std::strerror(error));
  }
  return bytes;
}

std::vector<uint8_t> ReadRegularFile(const std::filesystem::path& file, size_t limit) {
  std::error_code ec;
  const auto type = std::filesystem::status(file, ec).type();
  if (!ec && type == std::filesystem::file_type::directory)
    throw FileReadError(FileReadError::Cause::kNotRegular, 0,
                        file.string() + " is not a regular file but a folder");
  if (!ec && type != std::filesystem::file_type::regular)
    throw FileReadError(FileReadError::Cause::kNotRegular, 0,
                        file.string() + " is not a regular file");
  return ReadWholeFile(file, limit);
}

}  // namespace brask::platform
