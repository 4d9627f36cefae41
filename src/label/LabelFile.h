#pragma once
// The label file: three lines in the system's ANSI code page, each ended by CR LF, in a new
// time-stamped file of the folder Komputery, which never replaces another file.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brask::label {

// Whether `programFile` was installed in a system folder (under /usr or /opt), where its user
// cannot write: its label files and settings then live in the user's own folders. Never for a
// Windows path.
bool IsInstalledInSystemFolder(const std::filesystem::path& programFile);

// The folder of the label files for the program file `programFile`, ending in the path
// separator: Komputery in the user's home folder `home` when the program is installed in a
// system folder (its file lies under /usr or /opt), otherwise Komputery beside the program
// file (a portable copy, say on a stick; every Windows copy, whose path begins with a drive or
// a server). base::Error when an installed program has no home folder to go to.
std::filesystem::path LabelFolderFor(const std::filesystem::path& programFile,
                                     const std::optional<std::filesystem::path>& home);

// LabelFolderFor the running program and its user.
std::u16string LabelFolder();

// Creates the folder and its missing parents. Error:
//   Cannot create folder "<folder>". <system's reason>
void ForceDirectories(const std::u16string& folder);

// The local date and time of `time`. base::Error when the system cannot give it (a time
// outside the calendar it knows):
//   Cannot tell the local date and time of <time> seconds since 1970
std::tm LocalTimeOf(std::time_t time);
// LocalTimeOf the clock's time; also base::Error when the clock cannot be read.
std::tm LocalTimeNow();

// "YYYY-MM-DD hh_mm_ss.txt" of a local time.
std::u16string LabelFileName(const std::tm& localTime);

// The local time `seconds` later, counted on the calendar and the clock face: 23:59:59 on
// 31 December and one second give 00:00:00 on 1 January of the next year.
std::tm SecondsLater(const std::tm& localTime, int seconds);

// The bytes of the file: a UTF-8 BOM when the ANSI code page is 65001, then each line in that
// code page followed by CR LF.
std::string EncodeLabelFile(const std::vector<std::u16string>& lines);

// How many seconds' names a label file tries before it gives up.
inline constexpr int kLabelNameTries = 1000;

// Writes the file into `folder` completely or not at all, named after `localTime`; when that
// name is taken (another save in the same second, from this PC or another one on a shared
// folder), after the first later second whose name is free. Nothing is ever replaced. Returns
// the full path. Errors:
//   Cannot create file "<full path>". <system's reason>
//   Stream write error
std::u16string WriteLabelFile(const std::u16string& folder, const std::tm& localTime,
                              const std::vector<std::u16string>& lines);

// The save of the button "Zapisz i zamknij" and of `brask save`: ForceDirectories, then
// WriteLabelFile. Returns the full path of the new file.
std::u16string SaveLabelFile(const std::u16string& folder, const std::tm& localTime,
                             const std::vector<std::u16string>& lines);

}  // namespace brask::label
