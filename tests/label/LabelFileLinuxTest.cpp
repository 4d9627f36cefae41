// The label file on Linux: the system's reasons for a file that cannot be made, and write
// failures brought about with a file-size limit and a full file system.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/LabelFile.h"
#include "label/LabelFileHelpers.h"

namespace brask {
namespace {

using namespace labeltest;

TEST(WriteLabelFile, CannotCreateNamesTheFileAndTheReason) {
  struct Case {
    const char* what;
    void (*arrange)(const fs::path& dir);
    const char* target;  // below the folder
    int error;
  };
  const Case cases[] = {
      // Root ignores permission bits, so the folder is made impossible in other ways.
      {"folder path runs through a file",
       [](const fs::path& d) { std::ofstream(d / "Komputery") << "x"; }, "Komputery/a.txt",
       ENOTDIR},
      {"folder missing", [](const fs::path&) {}, "Komputery/a.txt", ENOENT},
      {"a folder has the file's name",
       [](const fs::path& d) { fs::create_directories(d / "a.txt" / "x"); }, "a.txt", EISDIR},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    c.arrange(dir.path());
    const auto before = Entries(dir.path());
    const fs::path target = dir.path() / c.target;
    EXPECT_EQ(ErrorOf([&] { WriteLabelFile(Wide(target), kLines); }),
              "Cannot create file \"" + target.string() + "\". " + std::strerror(c.error))
        << c.what;
    EXPECT_EQ(Entries(dir.path()), before) << c.what;
  }
}

// A failed write leaves neither a cut-off new file nor a damaged old one (dir/a.txt, "old").
void ExpectWriteErrorLeavesNothing(const fs::path& dir) {
  const fs::path file = dir / "a.txt";
  const auto before = Entries(dir);
  EXPECT_EQ(ErrorOf([&] { WriteLabelFile(Wide(file), kLines); }), "Stream write error");
  EXPECT_EQ(Entries(dir), before);
  EXPECT_EQ(ReadBytes(file), "old");
}

TEST(WriteLabelFile, WriteFailureOverTheFileSizeLimit) {
  test::TempDir dir;
  // Writes beyond the limit fail with EFBIG (for root too) once the signal is ignored.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 10;
  std::ofstream(dir.path() / "a.txt") << "old";
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  ExpectWriteErrorLeavesNothing(dir.path());
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
}

TEST(WriteLabelFile, WriteFailureOnAFullFileSystem) {
  // A private mount namespace keeps the small tmpfs to this test process.
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    GTEST_SKIP() << "cannot mount a small file system here (" << std::strerror(errno)
                 << "); the file-size-limit test covers the write failure";
  test::TempDir dir;
  const fs::path mnt = dir.path() / "full";
  fs::create_directory(mnt);
  ASSERT_EQ(mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=4k"), 0) << std::strerror(errno);
  std::ofstream(mnt / "a.txt") << "old";
  {
    // Fill what is left, whatever the page size.
    std::ofstream filler(mnt / "filler", std::ios::binary);
    for (int i = 0; i < 64 && filler; ++i) filler << std::string(1024, 'x') << std::flush;
    ASSERT_FALSE(filler) << "the small file system did not fill up";
  }
  ExpectWriteErrorLeavesNothing(mnt);
  umount2(mnt.c_str(), MNT_DETACH);
}

}  // namespace
}  // namespace brask
