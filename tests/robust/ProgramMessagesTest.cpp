// What the built programs say when something is off, and how they end: brask's version, a
// machine whose firmware shows no SMBIOS table, standard output that cannot be written or
// whose reader has gone; BraskSerwis without a display.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "robust/MalformedInputs.h"
#include "robust/RunProgram.h"
#include "support/Fixtures.h"
#include "support/TableBuilder.h"

namespace brask::test {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A small table in brask's own dump format.
std::filesystem::path SmallDump(const TempDir& dir) {
  TableBuilder t;
  t.Add(Structure(4, 0x30, 0x0400).Byte(0x10, 1).Byte(0x23, 4).Byte(0x25, 8).Strings({"CPU"}))
      .End();
  const auto bytes = HeaderDump(t.Bytes(), 3, 2);
  const auto path = dir.path() / "small.bin";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

TEST(BraskProgram, PrintsItsVersion) {
  const ProgramResult run = RunProgram(BRASK_CLI_PATH, {"--version"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "brask " BRASK_VERSION "\n");
  EXPECT_EQ(run.err, "");
}

// The firmware tables out of sight, for a machine that shows them: a private mount namespace
// with an empty file system over /sys/firmware (which needs root).
bool HideFirmwareTables() {
  if (access("/sys/firmware/dmi/tables", F_OK) != 0) return true;  // nothing to hide
  return unshare(CLONE_NEWNS) == 0 &&
         mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount("brask-no-tables", "/sys/firmware", "tmpfs", 0, nullptr) == 0;
}

ProgramResult RunWithoutTables(const std::string& program, const std::vector<std::string>& args) {
  ProgramSetup setup;
  setup.inChild = &HideFirmwareTables;
  return RunProgram(program, args, setup);
}

#define SKIP_IF_TABLES_STAY(run)                                                            \
  if ((run).exitCode == kSetupFailed)                                                       \
  GTEST_SKIP() << "this machine shows its SMBIOS table, and hiding it needs root (a mount " \
                  "namespace)"

const std::string kNoTable =
    "this machine's firmware shows no SMBIOS table (looked in /sys/firmware/dmi/tables)";

// A virtual machine without SMBIOS: the output is what the window shows, and one line on
// standard error says why it holds no hardware details.
TEST(BraskProgram, WithoutAFirmwareTableWarnsOnceAndPrintsWhatTheWindowShows) {
  // save writes beside the program: a copy in a scratch folder keeps the build tree clean.
  TempDir dir;
  const auto brask = dir.path() / "brask";
  std::filesystem::copy_file(BRASK_CLI_PATH, brask);
  const struct {
    const char* command;
    std::vector<std::string> firstLines;  // of the output
  } commands[] = {
      {"label", {"Nie wykryto.", "Nie wykryto."}},
      {"report", {"System Information", "Manufacter    "}},
      {"structures",
       {"SMBIOS 0.0, 0 bytes, 0 structures",
        "position  type                                             length  handle"}},
      {"save", {(dir.path() / "Komputery").string() + "/"}},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.command);
    const ProgramResult run = RunWithoutTables(brask.string(), {c.command});
    SKIP_IF_TABLES_STAY(run);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "brask: warning: " + kNoTable + "\n");
    const auto lines = Lines(run.out);
    ASSERT_GE(lines.size(), c.firstLines.size()) << run.out;
    for (size_t i = 0; i < c.firstLines.size(); ++i)
      EXPECT_EQ(lines[i].substr(0, c.firstLines[i].size()), c.firstLines[i]) << "line " << i;
  }
  EXPECT_EQ(Lines(RunWithoutTables(brask.string(), {"structures"}).out).size(), 2u);
}

TEST(BraskProgram, WithoutAFirmwareTableDumpSavesNothing) {
  TempDir dir;
  const auto file = dir.path() / "table.bin";
  for (const std::string& target : {file.string(), std::string("-")}) {
    SCOPED_TRACE(target);
    const ProgramResult run = RunWithoutTables(BRASK_CLI_PATH, {"dump", target});
    SKIP_IF_TABLES_STAY(run);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "brask: " + kNoTable + ": nothing saved\n");
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

// `brask report > /dev/full` fails and says so; `brask report | head` is no failure, and the
// program ends normally, not by SIGPIPE.
// The kernel's interfaces out of reach: a private mount namespace with an empty file system over
// /sys/class, where /sys/class/net is a plain file (which needs root).
bool NetworkInterfacesAsAFile() {
  if (unshare(CLONE_NEWNS) != 0 ||
      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("brask-no-classes", "/sys/class", "tmpfs", 0, nullptr) != 0)
    return false;
  std::ofstream("/sys/class/net") << "not a folder\n";
  return true;
}

// A source of the machine's facts that cannot be read is one warning line naming it, the path
// and the cause; everything else is printed and the exit status is 0.
TEST(BraskProgram, AFactSourceThatCannotBeReadIsOneWarning) {
  ProgramSetup setup;
  setup.inChild = &NetworkInterfacesAsAFile;
  setup.timeoutSeconds = 60;
  const ProgramResult run = RunProgram(BRASK_CLI_PATH, {"json"}, setup);
  if (run.exitCode == kSetupFailed)
    GTEST_SKIP()
        << "covering /sys/class needs a mount namespace of its own (root, not in a chroot)";
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::string warning =
      "brask: warning: network adapters: cannot read /sys/class/net: Not a directory";
  const auto lines = Lines(run.err);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), warning), 1) << run.err;
  for (const auto& line : lines) EXPECT_EQ(line.rfind("brask: warning: ", 0), 0u) << line;
  EXPECT_NE(run.out.find("\"network_adapters\": []"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"disks\": ["), std::string::npos);
  EXPECT_NE(run.out.find("\"operating_system\": {"), std::string::npos);
  EXPECT_EQ(run.out.back(), '\n');
}

TEST(BraskProgram, StandardOutputFullIsAnErrorAndAReaderGoneIsNot) {
  TempDir dir;
  const std::string table = SmallDump(dir).string();
  const std::vector<std::string> commands[] = {
      {"report", "--from", table},
      {"label", "--from", table},
      {"structures", "--from", table},
      {"--version"},
      {"--help"},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(args[0]);
    ProgramSetup setup;
    setup.output = ProgramSetup::Output::DevFull;
    const ProgramResult full = RunProgram(BRASK_CLI_PATH, args, setup);
    EXPECT_EQ(full.exitCode, 1) << "signal " << full.signal;
    EXPECT_EQ(full.err, "brask: cannot write to standard output: No space left on device\n");

    setup.output = ProgramSetup::Output::PipeWithoutReader;
    const ProgramResult gone = RunProgram(BRASK_CLI_PATH, args, setup);
    EXPECT_EQ(gone.signal, 0);
    EXPECT_EQ(gone.exitCode, 0);
    EXPECT_EQ(gone.err, "");
  }
}

#ifdef BRASK_WINDOW_PATH
// Started from a text console or over ssh: one line that says what to do, exit status 1,
// instead of the toolkit's abort.
TEST(WindowProgram, WithoutADisplaySaysWhatToDo) {
  // A display number nobody serves here.
  int free = 90;
  while (access(("/tmp/.X11-unix/X" + std::to_string(free)).c_str(), F_OK) == 0) ++free;
  const std::string display = std::string(":").append(std::to_string(free));
  const struct {
    const char* name;
    std::vector<std::string> environment;
    std::string fault;  // the line's beginning; Qt's own words on the display may follow
  } cases[] = {
      {"no display set",
       {"LC_ALL=C"},
       ": no display is set (DISPLAY and WAYLAND_DISPLAY are empty)."},
      {"a display nobody serves",
       {"LC_ALL=C", "DISPLAY=" + display},
       " on the display DISPLAY=" + display},
      {"the X platform asked for by name",
       {"LC_ALL=C", "QT_QPA_PLATFORM=xcb", "DISPLAY=" + display},
       " on the display DISPLAY=" + display},
  };
  const std::string advice =
      ". Set DISPLAY to a running display, or use \"brask label\" or \"brask report\" on the "
      "command line.\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramSetup setup;
    setup.environment = c.environment;
    setup.timeoutSeconds = 60;
    const ProgramResult run = RunProgram(BRASK_WINDOW_PATH, {}, setup);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("BraskSerwis: cannot open the window" + c.fault, 0), 0u) << run.err;
    EXPECT_TRUE(run.err.ends_with(advice)) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

// The window tests' platform still opens the window: the program keeps running until it is
// ended.
TEST(WindowProgram, OffscreenPlatformStillOpensTheWindow) {
  ProgramSetup setup;
  setup.environment = {"LC_ALL=C", "QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=/tmp"};
  setup.timeoutSeconds = 3;
  const ProgramResult run = RunProgram(BRASK_WINDOW_PATH, {}, setup);
  EXPECT_TRUE(run.timedOut) << "exit " << run.exitCode << ", signal " << run.signal << ": "
                            << run.err;
  EXPECT_EQ(run.err.find("cannot open the window"), std::string::npos) << run.err;
}

// Of the image plugins installed, the window's start opens only the one its banner needs (the
// JPEG's): each other one is a library loaded, and on desktops with many plugins the start
// would pay for all of them.
TEST(WindowProgram, StartsWithTheJpegPluginAlone) {
  const TempDir dir;
  ProgramSetup setup;
  setup.environment = {"LC_ALL=C", "QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=/tmp",
                       "LD_DEBUG=files", "LD_DEBUG_OUTPUT=" + (dir.path() / "ld").string()};
  setup.timeoutSeconds = 3;
  const ProgramResult run = RunProgram(BRASK_WINDOW_PATH, {}, setup);
  ASSERT_TRUE(run.timedOut) << "exit " << run.exitCode << ": " << run.err;
  std::vector<std::string> plugins;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      const auto file = line.find("file=");
      if (line.find("generating link map") == std::string::npos || file == std::string::npos)
        continue;
      const std::string path = line.substr(file + 5, line.find(' ', file) - file - 5);
      if (path.find("/imageformats/") != std::string::npos)
        plugins.push_back(std::filesystem::path(path).filename().string());
    }
  }
  EXPECT_EQ(plugins, std::vector<std::string>{"libqjpeg.so"});
}
#endif

}  // namespace
}  // namespace brask::test
