#pragma once
// Where the running program's file is, so that its output can sit beside it.
//
// Windows: GetModuleFileNameW. Linux: the link /proc/self/exe.
#include <filesystem>

namespace brask::platform {

// The full path of the running program's file; brask::Error when the system does not say.
std::filesystem::path RunningProgramFile();

}  // namespace brask::platform
