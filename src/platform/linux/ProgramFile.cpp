/*
 * Finds the program's own file, the user's home folder and the folder for settings by asking the
 * running system. A failure to find the program's file is an error, while the two folders come
 * back as nullopt, so a caller can go on without them. The settings folder falls back on the home
 * folder.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "base/Error.h"
#include "platform/ProgramFile.h"

namespace brask::platform {

std::filesystem::path RunningProgramFile() {
  std::error_code ec;
  std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec)
    throw base::Error("Cannot find the program's own file through /proc/self/exe: " + ec.message() +
                      ". Is /proc mounted?");
  return file;
}

std::optional<std::filesystem::path> HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
    return std::filesystem::path(home);
  // getpwuid_r puts the entry's strings into this buffer, so it must live until pw_dir is copied
  // into the path.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/')
    return std::filesystem::path(found->pw_dir);
  return std::nullopt;
}

std::optional<std::filesystem::path> ConfigurationFolder() {
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG base directories say.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/')
    return std::filesystem::path(config);
  if (const auto home = HomeFolder()) return *home / ".config";
  return std::nullopt;
}

}  // namespace brask::platform
