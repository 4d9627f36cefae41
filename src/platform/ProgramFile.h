#pragma once
// Where the running program's file is, and the user's home and configuration folders: the
// label files and the settings go beside a portable copy of the program, or into the folders of
// the user of an installed one.
//
// Windows: GetModuleFileNameW, USERPROFILE, APPDATA. Linux: the link /proc/self/exe; HOME, else
// the user's entry in the password database; XDG_CONFIG_HOME.
#include <filesystem>
#include <optional>

namespace brask::platform {

// The full path of the running program's file; base::Error when the system does not say.
std::filesystem::path RunningProgramFile();

// The user's home folder, an absolute path; none when the system names none. A HOME that is
// unset, empty or relative is passed over for the password database, as the shell does when
// it expands "~".
std::optional<std::filesystem::path> HomeFolder();

// The user's configuration folder, an absolute path; none when the system names none.
// Linux: XDG_CONFIG_HOME when it is absolute, else .config in the home folder. Windows: the
// roaming application data folder (APPDATA).
std::optional<std::filesystem::path> ConfigurationFolder();

}  // namespace brask::platform
