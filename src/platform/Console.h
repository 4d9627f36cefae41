#pragma once
// The command line's text in and out. Windows: arguments from the UTF-16 command line, and
// UTF-16 output through the console API so that Polish letters show whatever the console's
// code page; redirected output stays UTF-8. Linux: the bytes as they are.
//
// Output to a pipe whose reader has gone (`brask report | head`) ends quietly: what the reader
// did not want is no error. Any other failure to write standard output (a full disk) throws
// base::Error with the system's reason.
#include <string>
#include <string_view>
#include <vector>

namespace brask::platform {

// The program's arguments after its name, as UTF-8.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

void WriteStdout(std::string_view utf8);
// Bytes as they are (binary mode on Windows), for output that is no text.
void WriteStdoutBytes(std::string_view bytes);
// Messages: as far as it goes, since there is nowhere left to report a failure.
void WriteStderr(std::string_view utf8);

}  // namespace brask::platform
