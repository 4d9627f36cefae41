// The privileged table read of Linux at the process level: what pkexec is asked to run, what
// comes back, every way it can fail, and which brask it runs. A fake pkexec stands in for the
// real one (a CI step runs the real polkit daemon).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "base/Error.h"
#include "platform/linux/ElevatedTableDump.h"
#include "support/FakePkexec.h"
#include "support/Fixtures.h"

namespace brask::platform::os_linux {
namespace {

using test::FakePkexec;
using test::TempDir;

// Every byte value, zeros included, over more than one read of the pipe.
std::vector<uint8_t> BinaryOutput(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  return bytes;
}

TEST(ElevatedTableDump, RunsPkexecOnTheInstalledBraskAndHandsOverItsOutput) {
  FakePkexec pkexec;
  const ScopedElevationCommand scope(pkexec.Program(), pkexec.InstalledBrask());
  const auto output = BinaryOutput(200 * 1024);
  pkexec.Answer(output);

  const auto bytes = ElevatedTableDump(output.size());  // exactly the limit is still fine
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, output);
  EXPECT_EQ(pkexec.Arguments(),
            (std::vector<std::string>{pkexec.InstalledBrask().string(), "dump", "-"}));
  EXPECT_EQ(pkexec.Runs(), 1);
}

// No shell between us and pkexec: a path with blanks, quotes and Polish letters stays one
// argument, as it is.
TEST(ElevatedTableDump, TheBraskPathReachesPkexecAsItIs) {
  FakePkexec pkexec;
  pkexec.Answer(BinaryOutput(10));
  const auto brask = pkexec.Folder() / "Pendrive $HOME 'Zażółć' ; ls" / "brask";
  std::filesystem::create_directories(brask.parent_path());
  std::filesystem::copy_file(pkexec.InstalledBrask(), brask);
  const ScopedElevationCommand scope(pkexec.Program(), brask);
  ASSERT_TRUE(ElevatedTableDump(1000));
  EXPECT_EQ(pkexec.Arguments(), (std::vector<std::string>{brask.string(), "dump", "-"}));
}

TEST(ElevatedTableDump, NothingUnlessTheWindowSwitchedItOn) {
  FakePkexec pkexec;
  pkexec.Answer(BinaryOutput(100));
  const ScopedElevationCommand scope(pkexec.Program(), pkexec.InstalledBrask(), false);
  EXPECT_FALSE(ElevatedTableDump(1000));
  EXPECT_EQ(pkexec.Runs(), 0);
}

TEST(ElevatedTableDump, CancelFailureAndOverlongOutputGiveNothing) {
  struct Case {
    const char* what;
    size_t outputBytes;
    int status;
  };
  for (const Case& c : {Case{"the user cancels the password dialog", 0, 126},
                        Case{"not authorised, or pkexec fails", 0, 127},
                        Case{"brask fails after writing part of a dump", 100, 1},
                        Case{"more than the limit", 1001, 0},
                        // Far more than a pipe holds: the helper must not be left blocked.
                        Case{"megabytes more than the limit", 4 << 20, 0}}) {
    FakePkexec pkexec;
    const ScopedElevationCommand scope(pkexec.Program(), pkexec.InstalledBrask());
    pkexec.Answer(BinaryOutput(c.outputBytes), c.status);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ElevatedTableDump(1000)) << c.what;
    EXPECT_EQ(pkexec.Runs(), 1) << c.what;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << c.what;
  }
}

TEST(ElevatedTableDump, MissingPkexecOrBraskGiveNothing) {
  FakePkexec pkexec;
  pkexec.Answer(BinaryOutput(10));
  {
    const ScopedElevationCommand scope(pkexec.Folder() / "no-pkexec", pkexec.InstalledBrask());
    EXPECT_FALSE(ElevatedTableDump(1000));
  }
  {
    const ScopedElevationCommand scope(pkexec.Program(), pkexec.Folder() / "bin" / "no-brask");
    EXPECT_FALSE(ElevatedTableDump(1000));
    EXPECT_EQ(pkexec.Runs(), 0);  // no password asked for a program that is not there
  }
}

// The technician types the password once per run; a cancelled dialog may be tried again.
TEST(ElevatedTableDump, AGoodRunIsKeptAFailedOneIsNot) {
  FakePkexec pkexec;
  const ScopedElevationCommand scope(pkexec.Program(), pkexec.InstalledBrask());
  pkexec.Answer({}, 126);
  EXPECT_FALSE(ElevatedTableDump(1000));
  pkexec.Answer(BinaryOutput(10));
  ASSERT_TRUE(ElevatedTableDump(1000));
  EXPECT_EQ(pkexec.Runs(), 2);

  pkexec.Answer(BinaryOutput(20));
  EXPECT_EQ(ElevatedTableDump(1000), BinaryOutput(10));
  EXPECT_EQ(pkexec.Runs(), 2);
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What pkexec says when it finds no agent and no terminal for its own text agent (Debian 12).
constexpr char kNoAgent[] =
    "Error creating textual authentication agent: Error opening current controlling terminal "
    "for the process (`/dev/tty'): No such device or address\n";

// pkexec's messages reach our standard error; only its "no agent" failure becomes an error that
// says what to do, every other failure gives nothing, as before. None of them is kept.
TEST(ElevatedTableDump, PkexecsMessagesArePassedOnAndNoAgentSaysWhatToDo) {
  struct Case {
    const char* what;
    std::string messages;
    int status;
    bool noDialog;
  };
  const std::vector<Case> cases = {
      {"no agent and no terminal", kNoAgent, 127, true},
      {"a wrong password",
       "Error executing command as another user: Not authorized\n\nThis incident has been "
       "reported.\n",
       127, false},
      {"a cancelled dialog", "Error executing command as another user: Request dismissed\n", 126,
       false},
      {"no polkit daemon",
       "Error getting authority: Error initializing authority: Could not connect: Connection "
       "refused\n",
       127, false},
      {"brask fails after the line", std::string(kNoAgent) + "brask: cannot read\n", 1, false},
  };
  for (const Case& c : cases) {
    FakePkexec pkexec;
    const ScopedElevationCommand scope(pkexec.Program(), pkexec.InstalledBrask());
    std::ofstream(pkexec.Folder() / "messages") << c.messages;
    pkexec.RunFirst("cat \"$dir/messages\" >&2\n");
    pkexec.Answer({}, c.status);
    for (int run = 1; run <= 2; ++run) {
      testing::internal::CaptureStderr();
      std::string error = "none";
      try {
        EXPECT_FALSE(ElevatedTableDump(1000)) << c.what;
      } catch (const base::AccessDenied& e) {
        error = e.what();
      }
      EXPECT_NE(testing::internal::GetCapturedStderr().find(c.messages), std::string::npos)
          << c.what;
      if (c.noDialog) {
        EXPECT_EQ(error,
                  "Nie można odczytać tablic oprogramowania układowego (/sys/firmware/dmi/tables): "
                  "może je czytać tylko root, a okna z pytaniem o hasło administratora nie da się "
                  "pokazać, bo w tej sesji nie działa agent uwierzytelniania (polkit). Uruchom "
                  "agenta uwierzytelniania pulpitu albo uruchom program jako root (sudo).")
            << c.what;
      } else {
        EXPECT_EQ(error, "none") << c.what;
      }
      EXPECT_EQ(pkexec.Runs(), run) << c.what;
    }
  }
}

// Started from a terminal, the window must not let pkexec ask there: pkexec runs with no
// controlling terminal and reads nothing from ours. The caller here is a child process that has
// a pseudo-terminal of its own as controlling terminal and standard input.
TEST(ElevatedTableDump, PkexecRunsWithoutTheCallersTerminal) {
  FakePkexec pkexec;
  pkexec.Answer(BinaryOutput(10));
  pkexec.RunFirst(
      "if (: </dev/tty) 2>/dev/null; then echo terminal; else echo no terminal; fi "
      ">\"$dir/probe\"\n"
      "readlink /proc/$$/fd/0 >>\"$dir/probe\"\n");
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (::setsid() < 0 || master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
      ::_exit(2);
    const char* name = ::ptsname(master);
    const int terminal = name ? ::open(name, O_RDWR) : -1;  // our controlling terminal now
    if (terminal < 0 || ::dup2(terminal, STDIN_FILENO) < 0 || ::open("/dev/tty", O_RDWR) < 0)
      ::_exit(2);
    const ScopedElevationCommand scope(pkexec.Program(), pkexec.InstalledBrask());
    ::_exit(ElevatedTableDump(1000) == BinaryOutput(10) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no pseudo-terminal here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFile(pkexec.Folder() / "probe"), "no terminal\n/dev/null\n");
}

// True once the process is gone or only a zombie waiting for its parent.
bool Ended(pid_t pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t paren = stat.rfind(')');
  return paren == std::string::npos || stat.compare(paren, 4, ") Z ") == 0;
}

// A dialog left unanswered is given up after the bound: pkexec and whatever it started are
// killed, nothing comes back and nothing is kept, as after a cancel. An answer in time counts.
TEST(ElevatedTableDump, AnUnansweredDialogIsGivenUpAfterTheBound) {
  using namespace std::chrono_literals;
  struct Case {
    const char* what;
    const char* first;
    std::chrono::milliseconds bound;
    bool answered;
  };
  for (const Case& c :
       {Case{"an answer in time", "sleep 0.3\n", 10s, true},
        Case{"never answered", "sleep 600 & echo $! >\"$dir/sleeper\"; wait\n", 500ms, false}}) {
    FakePkexec pkexec;
    const ScopedElevationCommand scope(pkexec.Program(), pkexec.InstalledBrask(), true, c.bound);
    pkexec.Answer(BinaryOutput(10));
    pkexec.RunFirst(c.first);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ElevatedTableDump(1000).has_value(), c.answered) << c.what;
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, c.bound + 5s) << c.what;
    if (c.answered) continue;
    EXPECT_GE(took, c.bound) << c.what;
    const pid_t sleeper = std::stoi(ReadFile(pkexec.Folder() / "sleeper"));
    for (int i = 0; i < 100 && !Ended(sleeper); ++i) std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(Ended(sleeper)) << c.what << ": what pkexec started still runs";

    pkexec.RunFirst("");  // the next try asks again
    EXPECT_EQ(ElevatedTableDump(1000), BinaryOutput(10)) << c.what;
    EXPECT_EQ(pkexec.Runs(), 2) << c.what;
  }
}

TEST(ElevatedTableDump, TheBraskBesideTheProgramComesBeforeTheInstalledOne) {
  TempDir dir;
  const auto program = dir.path() / "stick";
  const auto installed = dir.path() / "usr" / "bin" / "brask";
  const auto make = [](const std::filesystem::path& file, std::filesystem::perms perms) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "#!/bin/sh\n";
    std::filesystem::permissions(file, perms);
  };
  constexpr auto kExecutable = std::filesystem::perms::owner_all;
  constexpr auto kNotExecutable = std::filesystem::perms::owner_read;

  EXPECT_EQ(FindTableDumpHelper(program, installed), std::nullopt) << "neither is there";
  make(installed, kExecutable);
  EXPECT_EQ(FindTableDumpHelper(program, installed), installed) << "only the installed one";
  make(program / "brask", kNotExecutable);
  EXPECT_EQ(FindTableDumpHelper(program, installed), installed) << "beside, not executable";
  std::filesystem::permissions(program / "brask", kExecutable);
  EXPECT_EQ(FindTableDumpHelper(program, installed), program / "brask") << "both";
  std::filesystem::remove(installed);
  EXPECT_EQ(FindTableDumpHelper(program, ""), program / "brask") << "no installed copy known";
  std::filesystem::remove(program / "brask");
  std::filesystem::create_directories(program / "brask");
  EXPECT_EQ(FindTableDumpHelper(program, installed), std::nullopt) << "a folder named brask";
}

}  // namespace
}  // namespace brask::platform::os_linux
