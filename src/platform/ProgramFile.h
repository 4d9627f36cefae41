#pragma once
// Where the running program's file is, and the user's home folder: the label files go beside
// a portable copy of the program, or into the home folder of the user of an installed one.
//
// Windows: GetModuleFileNameW, USERPROFILE. Linux: the link /proc/self/exe; HOME, else the
// user's entry in the password database.
#include <filesystem>
#include <optional>

namespace brask::platform {

// The full path of the running program's file; base::Error when the system does not say.
std::filesystem::path RunningProgramFile();

// The user's home folder, an absolute path; none when the system names none. A HOME that is
// unset, empty or relative is passed over for the password database, as the shell does when
// it expands "~".
std::optional<std::filesystem::path> HomeFolder();

}  // namespace brask::platform
