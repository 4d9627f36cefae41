#pragma once
// Runs a program with arguments (no shell) and collects its exit status and output.
#include <string>
#include <vector>

namespace brask::test {

struct ProgramResult {
  int exitCode = -1;  // -1 when the program did not exit normally (a crash)
  std::string out;
  std::string err;
};

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args);

}  // namespace brask::test
