#pragma once
// The label file: three lines in the system's ANSI code page, each ended by CR LF, in a new
// time-stamped file of the folder Komputery, which never replaces another file.
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace brask {

// The folder of the running program's file followed by "Komputery" and the path separator.
std::u16string LabelFolderBesideProgram();

// Creates the folder and its missing parents. Error:
//   Cannot create folder "<folder>". <system's reason>
void ForceDirectories(const std::u16string& folder);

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

}  // namespace brask
