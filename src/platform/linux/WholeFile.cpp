#include "platform/linux/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/WholeFile.h"

namespace brask::platform {

namespace {

std::string Reason(int error) {
  return std::strerror(error);
}

bool IsFolder(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void MakeFolder(const std::filesystem::path& folder) {
  if (IsFolder(folder)) return;  // a link to a folder counts: stat follows it
  // Only parents that are not there at all are made; whatever else stands in the way (a file
  // where a folder should be), mkdir's reason for this folder names it (ENOTDIR, EEXIST).
  const std::filesystem::path parent = folder.parent_path();
  struct stat st {};
  if (!parent.empty() && parent != folder && ::stat(parent.c_str(), &st) != 0 && errno == ENOENT)
    MakeFolder(parent);
  if (::mkdir(folder.c_str(), 0777) == 0) return;
  const int error = errno;
  if (error == EEXIST && IsFolder(folder)) return;  // made by another save just now
  throw FolderCreateError(Reason(error));
}

// Both names lead to one file: a link() whose reply was lost on a network file system and
// that, sent again, found its own work done.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat sa {};
  struct stat sb {};
  return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Data and entries of the folder on disk, so a stick pulled right away keeps the new name.
// The file is in place already; a folder that cannot be synced changes nothing about that.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void MakeFolders(const std::filesystem::path& folder) {
  // "a/Komputery/" names the folder "a/Komputery".
  MakeFolder(folder.has_filename() ? folder : folder.parent_path());
}

namespace os_linux {

bool NameWithoutReplacing(const std::filesystem::path& temporary,
                          const std::filesystem::path& target, NamingWay first) {
  const char* from = temporary.c_str();
  const char* to = target.c_str();
  // Any refusal other than "the name is taken" passes on to the next way: a file system
  // without hard links says EPERM, EOPNOTSUPP or EACCES, one without the flag EINVAL. The
  // last way's refusal is the reason given.
  switch (first) {
    case NamingWay::kHardLink:
      if (::link(from, to) == 0) {
        ::unlink(from);
        return true;
      }
      if (errno == EEXIST) {
        if (!SameFile(from, to)) return false;
        ::unlink(from);
        return true;
      }
      [[fallthrough]];
    case NamingWay::kRenameNoReplace:
      if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
      if (errno == EEXIST) return false;
      [[fallthrough]];
    case NamingWay::kPlaceholder:
      break;
  }
  // The name holds an empty file for a moment; rename() then puts the complete file in its
  // place in one step, so no reader ever sees a part of it.
  const int fd = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return false;
    throw FileCreateError(Reason(errno));
  }
  ::close(fd);
  if (::rename(from, to) == 0) return true;
  const int error = errno;
  ::unlink(to);
  throw FileCreateError(Reason(error));
}

}  // namespace os_linux

WholeFile::WholeFile(const std::filesystem::path& firstName, std::string_view bytes) {
  static std::atomic<unsigned> counter{0};
  // A hidden name of its own in the target's folder, so the naming stays on one file system.
  int fd = -1;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = ".";
    name += firstName.filename().string();
    name += '.';
    name += std::to_string(::getpid());
    name += '.';
    name += std::to_string(counter++);
    name += ".tmp";
    temporary_ = firstName.parent_path() / name;
    fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) break;
  }
  if (fd < 0) throw FileCreateError(Reason(errno));

  int error = 0;
  while (!bytes.empty() && error == 0) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0)
      bytes.remove_prefix(static_cast<size_t>(written));
    else if (written == 0)
      error = ENOSPC;
    else if (errno != EINTR)
      error = errno;
  }
  // Every byte on disk before the file gets a name, so a crash cannot leave an empty label.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(temporary_.c_str());
    throw FileWriteError(Reason(error));
  }
}

WholeFile::~WholeFile() {
  if (!named_) ::unlink(temporary_.c_str());
}

bool WholeFile::TryName(const std::filesystem::path& file) {
  if (!os_linux::NameWithoutReplacing(temporary_, file, os_linux::NamingWay::kHardLink))
    return false;
  named_ = true;
  SyncFolder(file.parent_path());
  return true;
}

}  // namespace brask::platform
