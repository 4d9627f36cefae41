#pragma once
// The small text files the providers read: attributes of sysfs, values of /proc, /etc's
// settings. Many are read per query, so each costs one open, one read and one close, never an
// exception; files of one folder are opened relative to it, so the kernel does not walk the
// folder's long path (and its links) again for each.
#include <filesystem>
#include <optional>
#include <string>

namespace brask::platform::os_linux {

// A folder held open (O_PATH: no rights needed), for the files below it and for its links.
class OpenFolder {
 public:
  // Opens `folder` (relative to `parent` when that is given), following links.
  explicit OpenFolder(const std::filesystem::path& folder);
  OpenFolder(const OpenFolder& parent, const char* relative);
  ~OpenFolder();
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  explicit operator bool() const { return fd_ >= 0; }
  int fd() const { return fd_; }  // -1 when it could not be opened
  // The target of the link of that name; empty when there is none.
  std::string LinkTarget(const char* relative) const;

 private:
  int fd_ = -1;
};

// The file's text (at most 64 KiB of it); nullopt when it cannot be opened or read.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file);

// ReadSmallFile of `relative` below the folder's descriptor (AT_FDCWD: the working folder).
// When it gives none, `error` (where given) holds the system's errno of the failure.
std::optional<std::string> ReadSmallFileAt(int folder, const char* relative, int* error = nullptr);

// The first line of a text without the blanks at its ends; nullopt for none or a blank line.
std::optional<std::string> FirstLineOf(const std::optional<std::string>& text);

// The first line of the file without the blanks at its ends; nullopt when the file cannot be
// read or that line is blank.
std::optional<std::string> ReadFirstLine(const std::filesystem::path& file);

}  // namespace brask::platform::os_linux
