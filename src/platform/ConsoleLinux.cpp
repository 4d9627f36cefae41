/*
 * Passes arguments and output on unconverted, flushing after each write so that nothing waits in
 * the stdio buffer.
 */
#include <cstdio>

#include "platform/Console.h"

namespace brask::platform {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  // With argc 0 the range is empty instead of starting past its end.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void WriteStdout(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

void WriteStdoutBytes(std::string_view bytes) {
  WriteStdout(bytes);
}

void WriteStderr(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  std::fflush(stderr);
}

}  // namespace brask::platform
