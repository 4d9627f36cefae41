#pragma once
// Writing a file completely or not at all: the bytes go to a temporary file in the same folder,
// which takes the file's name (replacing a file of that name) only once every byte is on disk.
// On any failure the temporary file is removed and no new or cut-off file remains.
//
// Windows: CreateFileW, WriteFile, FlushFileBuffers, MoveFileExW. Linux: open, write, fsync,
// rename.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Error.h"

namespace brask::platform {

// The file could not be made under its name. what() is the system's reason.
class FileCreateError : public Error {
 public:
  using Error::Error;
};

// The file was made but its bytes could not all be written. what() is the system's reason.
class FileWriteError : public Error {
 public:
  using Error::Error;
};

void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace brask::platform
