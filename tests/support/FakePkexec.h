#pragma once
// A stand-in for pkexec in the unit tests (the real polkit daemon is run by a CI step of its
// own, and cannot stage a helper's failures or an agent that never answers): a shell script in
// a scratch folder that records its arguments, counts its runs, runs the test's shell commands,
// writes the bytes the test chose to its standard output and exits with the test's status.
// Beside it, an executable file that stands for the installed brask (the fake never runs it).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Fixtures.h"

namespace brask::test {

class FakePkexec {
 public:
  FakePkexec();
  // What every following run writes and how it ends.
  void Answer(const std::vector<uint8_t>& output, int exitStatus = 0);
  // Shell commands every following run carries out before it answers; $dir is Folder().
  void RunFirst(std::string_view shellCommands);

  std::filesystem::path Program() const { return dir_.path() / "pkexec"; }
  std::filesystem::path InstalledBrask() const { return dir_.path() / "bin" / "brask"; }
  const std::filesystem::path& Folder() const { return dir_.path(); }
  int Runs() const;
  // The arguments of the last run, one per entry.
  std::vector<std::string> Arguments() const;

 private:
  TempDir dir_;
};

}  // namespace brask::test
