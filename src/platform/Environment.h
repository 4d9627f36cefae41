#pragma once
// The process's environment variables, as UTF-8 on every system (on Windows read as UTF-16).
#include <optional>
#include <string>

namespace brask::platform {

// The variable's value; nothing when it is not set.
std::optional<std::string> EnvironmentVariable(const char* name);

}  // namespace brask::platform
