/*
 * Writes a shell script once and steers it through files in its scratch folder. The script reads
 * its commands, output and status from there on each run and leaves its arguments and a run count
 * beside them, so a test can change the answer between runs and look at the traces afterwards.
 */
#include "support/FakePkexec.h"

#include <fstream>
#include <iterator>

namespace brask::test {

namespace {

void Write(const std::filesystem::path& file, std::string_view text, bool executable = false) {
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // file is made executable.
  std::ofstream(file, std::ios::binary)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
  if (executable)
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_exec |
                                     std::filesystem::perms::group_exec |
                                     std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

FakePkexec::FakePkexec() {
  const std::string dir = dir_.path().string();
  Write(Program(),
        "#!/bin/sh\n"
        "dir='" +
            dir +
            "'\n"
            "printf '%s\\n' \"$@\" >\"$dir/arguments\"\n"
            "echo run >>\"$dir/runs\"\n"
            ". \"$dir/first\"\n"
            "cat \"$dir/output\"\n"
            "exit \"$(cat \"$dir/status\")\"\n",
        true);
  std::filesystem::create_directories(InstalledBrask().parent_path());
  Write(InstalledBrask(), "#!/bin/sh\nexit 99\n", true);
  // The script reads these files on every run, so they need to exist before the first one.
  Answer({}, 0);
  RunFirst("");
}

// The script sources this file in its own shell, so an exit in it ends the run before any output.
void FakePkexec::RunFirst(std::string_view shellCommands) {
  Write(dir_.path() / "first", shellCommands);
}

void FakePkexec::Answer(const std::vector<uint8_t>& output, int exitStatus) {
  Write(dir_.path() / "output", std::string(output.begin(), output.end()));
  Write(dir_.path() / "status", std::to_string(exitStatus));
}

int FakePkexec::Runs() const {
  const std::string runs = Read(dir_.path() / "runs");
  // Before the first run there is no file, which reads as empty and gives 0; 12 bytes give 3.
  return static_cast<int>(runs.size() / 4);  // "run\n" each
}

std::vector<std::string> FakePkexec::Arguments() const {
  std::vector<std::string> arguments;
  std::string line;
  std::ifstream in(dir_.path() / "arguments");
  while (std::getline(in, line)) arguments.push_back(line);
  return arguments;
}

}  // namespace brask::test
