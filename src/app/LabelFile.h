#pragma once
// The label file: three lines in the system's ANSI code page, each ended by CR LF, in a
// time-stamped file of the folder Komputery beside the program.
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace brask {

// The folder of the running program's file followed by "Komputery" and the path separator.
std::u16string LabelFolderBesideProgram();

// Creates the folder and its missing parents; false when that failed (the write reports it).
bool ForceDirectories(const std::u16string& folder);

// "YYYY-MM-DD hh_mm_ss.txt" of a local time.
std::u16string LabelFileName(const std::tm& localTime);

// The bytes of the file: a UTF-8 BOM when the ANSI code page is 65001, then each line in that
// code page followed by CR LF.
std::string EncodeLabelFile(const std::vector<std::u16string>& lines);

// Writes the file completely or not at all: a temporary file in the same folder, put in place
// (replacing a file of the same name) only when complete. Errors:
//   Cannot create file "<full path>". <system's reason>
//   Stream write error
void WriteLabelFile(const std::u16string& fullPath, const std::vector<std::u16string>& lines);

}  // namespace brask
