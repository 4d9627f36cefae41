#pragma once
// Writing a new file completely or not at all, without ever replacing another: the bytes go to
// a hidden temporary file in the target's folder, and only once every byte is on disk does it
// take a name, and only a name that nothing in the folder has yet. Whatever never got a name is
// removed, so no new or cut-off file remains.
//
// Linux: open, write, fsync, then the name through link() (atomic, also on NFS and on SMB
// shares that offer hard links); where the file system has no hard links (FAT and exFAT sticks,
// some FUSE and SMB mounts), renameat2(RENAME_NOREPLACE); where that flag is refused too (older
// kernels, some FUSE file systems), an empty file made exclusively under the name holds it
// until the complete file is renamed over it. Finally the folder is synced, so a stick pulled
// right after saving keeps the new entry.
// Windows: CreateFileW, WriteFile, FlushFileBuffers, then MoveFileExW without
// MOVEFILE_REPLACE_EXISTING (refused by the file system or the file server when the name is
// there, on NTFS, FAT and SMB shares alike).
#include <filesystem>
#include <string>
#include <string_view>

#include "base/Error.h"

namespace brask::platform {

// The file could not be made under its name. what() is the system's reason.
class FileCreateError : public base::Error {
 public:
  using base::Error::Error;
};

// The file was made but its bytes could not all be written. what() is the system's reason.
class FileWriteError : public base::Error {
 public:
  using base::Error::Error;
};

// The folder could not be made. what() is the system's reason.
class FolderCreateError : public base::Error {
 public:
  using base::Error::Error;
};

// Makes the folder and every missing parent. A folder that is there already, or a link to one,
// is fine. FolderCreateError otherwise.
void MakeFolders(const std::filesystem::path& folder);

// A complete file in a folder, waiting for its name.
class WholeFile {
 public:
  // Writes `bytes` to a new hidden file in the folder of `firstName` (whose name it borrows)
  // and puts them on disk. FileCreateError when the file cannot be made, FileWriteError when
  // its bytes do not all reach the disk.
  WholeFile(const std::filesystem::path& firstName, std::string_view bytes);
  // Removes the file unless it got a name.
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  // Gives the file the name `file`, in the same folder. False, changing nothing, when the
  // folder has an entry of that name (a file, a folder, a link), which stays as it was.
  // FileCreateError when the name cannot be given for another reason.
  bool TryName(const std::filesystem::path& file);

 private:
  std::filesystem::path temporary_;
  bool named_ = false;
};

}  // namespace brask::platform
