// The label file on Windows: beside the program's own file, and the system's reasons for a
// file that cannot be made.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>

#include "app/LabelFile.h"
#include "label/LabelFileHelpers.h"
#include "platform/SystemErrorWindows.h"

namespace brask {
namespace {

using namespace labeltest;

// Checks the label file against what Windows itself reports: the expected folder comes from the
// running module's path, and the expected reasons from the system's text for an error code. The
// write tests pass a complete file path instead of a folder and a time, so the name is the
// caller's choice.
TEST(LabelFolderOnWindows, IsKomputeryBesideTheRunningProgram) {
  wchar_t exe[MAX_PATH] = {};
  ASSERT_GT(::GetModuleFileNameW(nullptr, exe, MAX_PATH), 0u);
  std::u16string expected(reinterpret_cast<const char16_t*>(exe));
  // Keeps the last backslash: C:\Tools\x.exe leaves C:\Tools\, to which the folder name is added.
  expected.erase(expected.rfind(u'\\') + 1);
  EXPECT_EQ(LabelFolderBesideProgram(), expected + u"Komputery\\");
}

TEST(WriteLabelFileOnWindows, CannotCreateNamesTheFileAndTheSystemsReason) {
  struct Case {
    const char* what;
    void (*arrange)(const fs::path& dir);
    const char* target;  // below the folder
    DWORD error;
  };
  const Case cases[] = {
      {"folder missing", [](const fs::path&) {}, "Komputery\\a.txt", ERROR_PATH_NOT_FOUND},
      {"a folder has the file's name",
       [](const fs::path& d) { fs::create_directories(d / "a.txt" / "x"); }, "a.txt",
       ERROR_ACCESS_DENIED},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    c.arrange(dir.path());
    const auto before = Entries(dir.path());
    const fs::path target = dir.path() / c.target;
    EXPECT_EQ(
        ErrorOf([&] { WriteLabelFile(Wide(target), kLines); }),
        "Cannot create file \"" + target.string() + "\". " + platform::SystemErrorText(c.error))
        << c.what;
    // A refused file must leave no temporary one and must not touch the folder that has its name.
    EXPECT_EQ(Entries(dir.path()), before) << c.what;
  }
}

TEST(WriteLabelFileOnWindows, PolishFolderNamesAreKept) {
  test::TempDir dir;
  // UTF-16 literals keep ł and ź independent of the ANSI code page.
  const fs::path folder = dir.path() / u"Serwis łódź" / u"Komputery";
  ASSERT_TRUE(ForceDirectories(Wide(folder)));
  const fs::path file = folder / "2021-03-07 09_05_03.txt";
  WriteLabelFile(Wide(file), kLines);
  EXPECT_EQ(ReadBytes(file), EncodeLabelFile(kLines));
}

}  // namespace
}  // namespace brask
