#pragma once
// Runs a program with arguments (no shell) and collects its exit status and output. POSIX only.
#include <functional>
#include <string>
#include <vector>

namespace brask::test {

struct ProgramResult {
  int exitCode = -1;      // -1 when the program did not exit normally
  int signal = 0;         // the signal that ended it, if one did
  bool timedOut = false;  // ended by RunProgram after ProgramSetup::timeoutSeconds
  std::string out;
  std::string err;
};

struct ProgramSetup {
  // Exactly the program's environment ("NAME=value" entries), so that the caller's locale or
  // display does not change what it does.
  std::vector<std::string> environment = {"LC_ALL=C"};
  // Where standard output goes: collected, /dev/full (every write fails with ENOSPC), or a
  // pipe whose reading end is already closed (every write fails with EPIPE, or SIGPIPE).
  enum class Output { Collected, DevFull, PipeWithoutReader };
  Output output = Output::Collected;
  // The program is killed when it runs longer (0: no limit).
  int timeoutSeconds = 0;
  // Runs in the child before the program starts; false ends the child with kSetupFailed.
  std::function<bool()> inChild;
};

// The exit status of a child whose ProgramSetup::inChild failed.
inline constexpr int kSetupFailed = 125;

// The program starts with SIGPIPE at its default and nothing blocked, as a shell starts it.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const ProgramSetup& setup);
inline ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                                const std::vector<std::string>& environment = {"LC_ALL=C"}) {
  ProgramSetup setup;
  setup.environment = environment;
  return RunProgram(program, args, setup);
}

}  // namespace brask::test
