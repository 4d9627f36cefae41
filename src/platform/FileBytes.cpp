/*
 * Collects a file in 64 KiB pieces and turns each kind of failure into a FileReadError with its
 * cause.
 */
#include "platform/FileBytes.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace brask::platform {

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& file, size_t limit) {
  // Cleared so that an older failure's number is not reported if the open sets none.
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
  // The last, short piece fails the read but still has a count, so it is kept.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    // Exactly `limit` bytes pass.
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

}  // namespace brask::platform
