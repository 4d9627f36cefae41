// The label file on Linux: where it goes, the system's reasons for a folder or file that cannot
// be made, every way of naming it without replacing anything, and write failures brought about
// with a file-size limit and a full file system.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

#include "label/LabelFile.h"
#include "label/LabelFileHelpers.h"
#include "platform/ProgramFile.h"
#include "platform/linux/WholeFile.h"
#include "support/linux/PrivateMounts.h"

namespace brask::label {
namespace {

using namespace labeltest;
using test::PrivateMounts;

TEST(LabelFolder, BesideAPortableProgramInTheHomeFolderForAnInstalledOne) {
  struct Case {
    const char* program;
    const char* folder;
  };
  const Case cases[] = {
      {"/usr/bin/BraskSerwis", "/home/jan/Komputery/"},
      {"/usr/local/bin/brask", "/home/jan/Komputery/"},
      {"/opt/brask-serwis/bin/BraskSerwis", "/home/jan/Komputery/"},
      {"/media/jan/PENDRIVE/BraskSerwis", "/media/jan/PENDRIVE/Komputery/"},
      {"/home/jan/serwis/brask", "/home/jan/serwis/Komputery/"},
      {"/home/jan/usr/bin/brask", "/home/jan/usr/bin/Komputery/"},
      {"/usrx/bin/brask", "/usrx/bin/Komputery/"},
      {"/optional/brask", "/optional/Komputery/"},
      {"/usr/../media/stick/brask", "/usr/../media/stick/Komputery/"},
      {"/brask", "/Komputery/"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LabelFolderFor(c.program, fs::path("/home/jan")), fs::path(c.folder)) << c.program;
}

TEST(LabelFolder, AnInstalledProgramWithoutAHomeFolderSaysSo) {
  EXPECT_EQ(LabelFolderFor("/media/stick/brask", std::nullopt), fs::path("/media/stick/Komputery/"))
      << "a portable copy needs no home folder";
  EXPECT_EQ(ErrorOf([] { LabelFolderFor("/usr/bin/brask", std::nullopt); }),
            "Cannot find the home folder for the label files of /usr/bin/brask: set HOME to an "
            "absolute path");
}

TEST(LabelFolder, TheTestProgramIsAPortableCopy) {
  EXPECT_EQ(fs::path(LabelFolder()),
            platform::RunningProgramFile().parent_path() / "Komputery" / "");
}

// HOME as it stands when it is an absolute path; otherwise the user's entry in the password
// database, as the shell's "~" does.
TEST(HomeFolder, HomeOrElseThePasswordDatabase) {
  const passwd* entry = ::getpwuid(::getuid());
  ASSERT_NE(entry, nullptr);
  const fs::path fromDatabase = entry->pw_dir;
  const char* saved = std::getenv("HOME");
  const std::optional<std::string> home = saved ? std::optional<std::string>(saved) : std::nullopt;

  struct Case {
    const char* home;  // null: unset
    fs::path expected;
  };
  const Case cases[] = {
      {"/srv/serwis", "/srv/serwis"},
      {nullptr, fromDatabase},
      {"", fromDatabase},
      {"serwis", fromDatabase},
  };
  for (const auto& c : cases) {
    if (c.home)
      ::setenv("HOME", c.home, 1);
    else
      ::unsetenv("HOME");
    EXPECT_EQ(platform::HomeFolder(), std::optional<fs::path>(c.expected))
        << (c.home ? c.home : "unset");
  }
  if (home)
    ::setenv("HOME", home->c_str(), 1);
  else
    ::unsetenv("HOME");
}

TEST(ForceDirectories, NamesTheFolderAndTheSystemsReason) {
  struct Case {
    const char* what;
    void (*arrange)(const fs::path& dir);
    const char* folder;  // below the test's folder
    int error;
  };
  const Case cases[] = {
      // Root ignores permission bits, so the folder is made impossible in other ways.
      {"a parent is a file", [](const fs::path& d) { std::ofstream(d / "Serwis") << "x"; },
       "Serwis/Komputery", ENOTDIR},
      {"a file has the folder's name",
       [](const fs::path& d) { std::ofstream(d / "Komputery") << "x"; }, "Komputery", EEXIST},
      {"a link that leads nowhere has the folder's name",
       [](const fs::path& d) { fs::create_symlink(d / "gone", d / "Komputery"); }, "Komputery",
       EEXIST},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    c.arrange(dir.path());
    const auto before = Entries(dir.path());
    const fs::path folder = dir.path() / c.folder;
    EXPECT_EQ(ErrorOf([&] { ForceDirectories(Wide(folder / "")); }),
              "Cannot create folder \"" + folder.string() + "\". " + std::strerror(c.error))
        << c.what;
    EXPECT_EQ(Entries(dir.path()), before) << c.what;
  }
}

TEST(ForceDirectories, OnAReadOnlyFileSystem) {
  if (const auto refusal = PrivateMounts(); !refusal.empty()) GTEST_SKIP() << refusal;
  test::TempDir dir;
  const fs::path stick = dir.path() / "stick";
  fs::create_directory(stick);
  ASSERT_EQ(::mount("tmpfs", stick.c_str(), "tmpfs", MS_RDONLY, "size=64k"), 0)
      << std::strerror(errno);
  const fs::path folder = stick / "Serwis" / "Komputery";
  EXPECT_EQ(ErrorOf([&] { ForceDirectories(Wide(folder / "")); }),
            "Cannot create folder \"" + folder.string() + "\". " + std::strerror(EROFS));
  ::umount2(stick.c_str(), MNT_DETACH);
}

TEST(WriteLabelFile, CannotCreateNamesTheFileAndTheReason) {
  struct Case {
    const char* what;
    void (*arrange)(const fs::path& dir);
    const char* folder;  // below the test's folder
    int error;
  };
  const Case cases[] = {
      {"folder path runs through a file",
       [](const fs::path& d) { std::ofstream(d / "Komputery") << "x"; }, "Komputery", ENOTDIR},
      {"folder missing", [](const fs::path&) {}, "Komputery", ENOENT},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    c.arrange(dir.path());
    const auto before = Entries(dir.path());
    const fs::path folder = dir.path() / c.folder;
    EXPECT_EQ(ErrorOf([&] { WriteLabelFile(Wide(folder / ""), kSaved, kLines); }),
              "Cannot create file \"" + (folder / "2021-03-07 09_05_03.txt").string() + "\". " +
                  std::strerror(c.error))
        << c.what;
    EXPECT_EQ(Entries(dir.path()), before) << c.what;
  }
}

// Each way of naming the file, tried on this file system whether or not it would come to it:
// a free name is taken with the whole file, a taken one (a file, a folder, a link that leads
// nowhere) is left as it was, and so is the file that waits for a name.
TEST(NameWithoutReplacing, EveryWayKeepsWhatHasTheName) {
  using platform::os_linux::NamingWay;
  struct Taker {
    const char* what;
    void (*take)(const fs::path& name);
  };
  const Taker takers[] = {
      {"a file", [](const fs::path& n) { std::ofstream(n) << "old"; }},
      {"a folder", [](const fs::path& n) { fs::create_directory(n); }},
      {"a link that leads nowhere",
       [](const fs::path& n) { fs::create_symlink(n.parent_path() / "gone", n); }},
  };
  for (const NamingWay way :
       {NamingWay::kHardLink, NamingWay::kRenameNoReplace, NamingWay::kPlaceholder}) {
    const char* wayName = way == NamingWay::kHardLink          ? "hard link"
                          : way == NamingWay::kRenameNoReplace ? "rename, no replace"
                                                               : "placeholder";
    test::TempDir dir;
    const fs::path temporary = dir.path() / ".a.tmp";
    std::ofstream(temporary) << "the whole label";
    const fs::path name = dir.path() / "a.txt";
    EXPECT_TRUE(platform::os_linux::NameWithoutReplacing(temporary, name, way)) << wayName;
    EXPECT_EQ(ReadBytes(name), "the whole label") << wayName;
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"a.txt"}) << wayName;

    for (const auto& taker : takers) {
      test::TempDir taken;
      const fs::path waiting = taken.path() / ".b.tmp";
      std::ofstream(waiting) << "new";
      const fs::path b = taken.path() / "b.txt";
      taker.take(b);
      const auto before = Entries(taken.path());
      EXPECT_FALSE(platform::os_linux::NameWithoutReplacing(waiting, b, way))
          << wayName << ", " << taker.what;
      EXPECT_EQ(Entries(taken.path()), before) << wayName << ", " << taker.what;
      EXPECT_EQ(ReadBytes(waiting), "new") << wayName << ", " << taker.what;
      if (fs::is_regular_file(fs::symlink_status(b))) {
        EXPECT_EQ(ReadBytes(b), "old") << wayName;
      }
      EXPECT_FALSE(fs::exists(taken.path() / "gone")) << wayName << ": the link was followed";
    }
  }
}

// The label of the same second written before, "old".
fs::path OldLabelIn(const fs::path& dir) {
  const fs::path old = dir / "2021-03-07 09_05_03.txt";
  std::ofstream(old) << "old";
  return old;
}

// A failed write leaves neither a cut-off new file nor a damaged old one.
void ExpectWriteErrorLeavesNothing(const fs::path& dir, const fs::path& old) {
  const auto before = Entries(dir);
  EXPECT_EQ(ErrorOf([&] { WriteLabelFile(Wide(dir / ""), kSaved, kLines); }), "Stream write error");
  EXPECT_EQ(Entries(dir), before);
  EXPECT_EQ(ReadBytes(old), "old");
}

TEST(WriteLabelFile, WriteFailureOverTheFileSizeLimit) {
  test::TempDir dir;
  // Writes beyond the limit fail with EFBIG (for root too) once the signal is ignored.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 10;
  const fs::path old = OldLabelIn(dir.path());
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  ExpectWriteErrorLeavesNothing(dir.path(), old);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
}

TEST(WriteLabelFile, WriteFailureOnAFullFileSystem) {
  if (const auto refusal = PrivateMounts(); !refusal.empty())
    GTEST_SKIP() << "cannot mount a small file system here (" << refusal
                 << "); the file-size-limit test covers the write failure";
  test::TempDir dir;
  const fs::path mnt = dir.path() / "full";
  fs::create_directory(mnt);
  ASSERT_EQ(mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=4k"), 0) << std::strerror(errno);
  const fs::path old = OldLabelIn(mnt);
  {
    // Fill what is left, whatever the page size.
    std::ofstream filler(mnt / "filler", std::ios::binary);
    for (int i = 0; i < 64 && filler; ++i) filler << std::string(1024, 'x') << std::flush;
    ASSERT_FALSE(filler) << "the small file system did not fill up";
  }
  ExpectWriteErrorLeavesNothing(mnt, old);
  umount2(mnt.c_str(), MNT_DETACH);
}

}  // namespace
}  // namespace brask::label
