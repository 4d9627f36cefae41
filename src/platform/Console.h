#pragma once
// The command line's text in and out. Windows: arguments from the UTF-16 command line, and
// UTF-16 output through the console API so that Polish letters show whatever the console's
// code page; redirected output stays UTF-8. Linux: the bytes as they are.
#include <string>
#include <string_view>
#include <vector>

namespace brask::platform {

// The program's arguments after its name, as UTF-8.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

void WriteStdout(std::string_view utf8);
void WriteStderr(std::string_view utf8);
// Bytes as they are (binary mode on Windows), for output that is no text.
void WriteStdoutBytes(std::string_view bytes);

}  // namespace brask::platform
