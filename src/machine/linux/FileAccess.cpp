/*
 * Lets the Linux readers probe and list folders, and puts a file's name beside the system's reason
 * when that fails.
 */
#include "machine/linux/FileAccess.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "base/Error.h"

namespace brask::machine::os_linux {

std::string CannotRead(const std::filesystem::path& file, int error) {
  return "cannot read " + file.string() + ": " + std::strerror(error);
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
  if (!dir) throw base::Error(CannotRead(folder, errno));
  std::vector<std::string> names;
  for (;;) {
    // readdir returns null both at the end of the folder and on a failure, and only errno tells
    // them apart. It is cleared before each call, as a value left by an earlier call would turn a
    // normal end into an exception.
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (entry == nullptr) {
      if (errno != 0) throw base::Error(CannotRead(folder, errno));
      break;
    }
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  return names;
}

bool EntryExists(int folder, const char* relative) {
  struct stat st {};
  return ::fstatat(folder, relative, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace brask::machine::os_linux
