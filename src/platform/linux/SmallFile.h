#pragma once
// The small text files the providers read: attributes of sysfs, values of /proc, /etc's
// settings. Many are read per query, so this is one open and one read, never an exception.
#include <filesystem>
#include <optional>
#include <string>

namespace brask::platform::os_linux {

// The file's text (at most 64 KiB of it); nullopt when it cannot be opened or read.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file);

// The first line of the file without the blanks at its ends; nullopt when the file cannot be
// read or that line is blank.
std::optional<std::string> ReadFirstLine(const std::filesystem::path& file);

}  // namespace brask::platform::os_linux
