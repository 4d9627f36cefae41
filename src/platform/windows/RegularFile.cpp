// ReadRegularFile on Windows: a name in a folder is a file or a folder (pipes and devices have
// names of their own, \\.\pipe\… and \\.\…), so what the name is, asked first, decides.
#include <system_error>

#include "platform/FileBytes.h"

namespace brask::platform {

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
