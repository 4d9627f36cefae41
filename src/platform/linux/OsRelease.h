#pragma once
// /etc/os-release: lines of KEY=VALUE in the shell's syntax, so the value may be bare,
// 'single quoted' (taken as it is), "double quoted" (where a backslash keeps ", \, $ and `)
// or a run of such pieces, and bare text drops each backslash before the character it keeps.
#include <map>
#include <string>
#include <string_view>

namespace brask::platform::os_linux {

// Every assignment of the text. Comments, blank lines and lines that are no valid assignment
// (no name, an unclosed quote, a blank outside quotes) are left out; a later line overrides.
std::map<std::string, std::string> ParseOsRelease(std::string_view text);

}  // namespace brask::platform::os_linux
