#pragma once
// What the Linux readers share for the files they read: a cause that names the file and the
// system's reason, a folder's entries, and whether an entry is there.
#include <filesystem>
#include <string>
#include <vector>

namespace brask::machine::os_linux {

// "cannot read <file>: <the system's text of `error`>".
std::string CannotRead(const std::filesystem::path& file, int error);

// The names of the folder's entries but "." and "..", in no set order; base::Error with
// CannotRead when the folder cannot be listed.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

// Whether `relative` is there below the open folder `folder`; a link counts without being
// followed.
bool EntryExists(int folder, const char* relative);

}  // namespace brask::machine::os_linux
