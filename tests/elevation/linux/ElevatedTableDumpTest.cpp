// The privileged table read of Linux at the process level: what pkexec is asked to run, what
// comes back, every way it can fail, and which brask it runs. A fake pkexec stands in for the
// real one (no polkit daemon here).
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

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
