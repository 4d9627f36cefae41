#pragma once
// One variable of the program's environment, as UTF-8 text. Windows: _wgetenv (the narrow
// environment is in the ANSI code page). Linux: getenv, whose bytes are passed on as they are.
#include <optional>
#include <string>

namespace brask::platform {

// The variable's value; none when it is not set.
std::optional<std::string> EnvironmentVariable(const char* name);

}  // namespace brask::platform
