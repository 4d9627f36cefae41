#pragma once
// A command line for the technician to paste into this system's shell, each word quoted so that
// the shell runs exactly these words: nothing in them expands, splits or starts another command.
#include <string>
#include <vector>

namespace brask::platform {

// Linux: a POSIX shell's line. Windows: cmd.exe's line.
std::string ShellCommand(const std::vector<std::string>& words);

}  // namespace brask::platform
