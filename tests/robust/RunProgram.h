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

// The program gets exactly `environment` ("NAME=value" entries) as its environment, so the
// caller's locale does not change its output.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment = {"LC_ALL=C"});

}  // namespace brask::test
