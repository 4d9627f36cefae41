// The label file: its name, its bytes, and that it is written completely or not at all.
#include <gtest/gtest.h>

#include <fstream>

#include "app/LabelFile.h"
#include "label/LabelFileHelpers.h"
#include "platform/CodePage.h"

namespace brask {
namespace {

using namespace labeltest;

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
      // No system has a best fit for it in 1252 (Windows would write "Pamiec" for "Pamięć").
      {"a character the code page lacks is replaced", 1252, {u"Pami日"}, "Pami?\r\n"},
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
#if !defined(_WIN32)  // Windows lets only privileged users make symbolic links
  fs::create_directory_symlink(deep, dir.path() / "link");
  EXPECT_TRUE(ForceDirectories(Wide(dir.path() / "link"))) << "a link to a folder counts";
#endif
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
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{file.filename().string()})
      << "no temporary file is left";
}

}  // namespace
}  // namespace brask
