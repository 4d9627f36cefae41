// The label file: its name, its bytes, and that it is written completely or not at all.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "app/LabelFile.h"
#include "platform/CodePage.h"
#include "platform/Error.h"
#include "platform/Utf.h"
#include "support/Fixtures.h"

namespace brask {
namespace {

namespace fs = std::filesystem;

const std::vector<std::u16string> kLines = {u"Procesor: X", u"Pamięć: 8 GB", u"Karta graficzna: Y"};

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::u16string Wide(const fs::path& path) {
  return path.u16string();
}

// The message of the error `write` throws; fails the test when nothing is thrown.
std::string ErrorOf(const std::function<void()>& write) {
  try {
    write();
  } catch (const Error& e) {
    return e.what();
  }
  ADD_FAILURE() << "no error";
  return {};
}

TEST(LabelFileName, DateAndTimeWithLeadingZeros) {
  struct Case {
    int year, month, day, hour, minute, second;
    std::u16string name;
  };
  const Case cases[] = {
      {2021, 3, 7, 9, 5, 3, u"2021-03-07 09_05_03.txt"},
      {1999, 12, 31, 23, 59, 59, u"1999-12-31 23_59_59.txt"},
      {2000, 1, 1, 0, 0, 0, u"2000-01-01 00_00_00.txt"},
  };
  for (const auto& c : cases) {
    std::tm t{};
    t.tm_year = c.year - 1900;
    t.tm_mon = c.month - 1;
    t.tm_mday = c.day;
    t.tm_hour = c.hour;
    t.tm_min = c.minute;
    t.tm_sec = c.second;
    EXPECT_EQ(LabelFileName(t), c.name);
  }
}

TEST(EncodeLabelFile, LinesInTheAnsiCodePageEachEndingInCrLf) {
  struct Case {
    const char* what;
    unsigned codePage;
    std::vector<std::u16string> lines;
    std::string bytes;
  };
  const Case cases[] = {
      {"the 47-byte example", 1250, kLines,
       "Procesor: X\r\nPami\xEA\xE6: 8 GB\r\nKarta graficzna: Y\r\n"},
      {"three empty lines", 1250, {u"", u"", u""}, "\r\n\r\n\r\n"},
      {"UTF-8 starts with a BOM", 65001, kLines,
       "\xEF\xBB\xBFProcesor: X\r\nPami\xC4\x99\xC4\x87: 8 GB\r\nKarta graficzna: Y\r\n"},
      {"no BOM for other code pages", 1252, {u"a"}, "a\r\n"},
      {"a character the code page lacks is replaced", 1252, {u"Pamięć"}, "Pami??\r\n"},
  };
  for (const auto& c : cases) {
    const platform::ScopedAnsiCodePage codePage(c.codePage);
    EXPECT_EQ(EncodeLabelFile(c.lines), c.bytes) << c.what;
  }
  const platform::ScopedAnsiCodePage cp1250(1250);
  EXPECT_EQ(EncodeLabelFile(kLines).size(), 47u);
  EXPECT_EQ(EncodeLabelFile({u"", u"", u""}).size(), 6u);
}

TEST(ForceDirectories, MakesTheFolderWithItsParents) {
  test::TempDir dir;
  const fs::path deep = dir.path() / "a" / "b" / "Komputery";
  EXPECT_TRUE(ForceDirectories(Wide(deep) + u"/"));
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_TRUE(ForceDirectories(Wide(deep))) << "an existing folder is fine";
  fs::create_directory_symlink(deep, dir.path() / "link");
  EXPECT_TRUE(ForceDirectories(Wide(dir.path() / "link"))) << "a link to a folder counts";
  std::ofstream(dir.path() / "file") << "x";
  EXPECT_FALSE(ForceDirectories(Wide(dir.path() / "file")));
  EXPECT_FALSE(ForceDirectories(Wide(dir.path() / "file" / "Komputery")));
}

TEST(WriteLabelFile, WritesTheBytesAndReplacesAFileOfTheSameName) {
  test::TempDir dir;
  const platform::ScopedAnsiCodePage cp1250(1250);
  const fs::path file = dir.path() / "2021-03-07 09_05_03.txt";
  std::ofstream(file) << "an older, longer label file of the same second\r\n";
  WriteLabelFile(Wide(file), kLines);
  EXPECT_EQ(ReadBytes(file), EncodeLabelFile(kLines));
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{file.filename()})
      << "no temporary file is left";
}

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
