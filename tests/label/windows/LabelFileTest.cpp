// The label file on Windows: beside the program's own file, and the system's reasons for a
// folder or a file that cannot be made.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>

#include "label/LabelFile.h"
#include "label/LabelFileHelpers.h"
#include "platform/windows/SystemError.h"

namespace brask::label {
namespace {

using namespace labeltest;

TEST(LabelFolderOnWindows, IsKomputeryBesideTheRunningProgram) {
  wchar_t exe[MAX_PATH] = {};
  ASSERT_GT(::GetModuleFileNameW(nullptr, exe, MAX_PATH), 0u);
  std::u16string expected(reinterpret_cast<const char16_t*>(exe));
  expected.erase(expected.rfind(u'\\') + 1);
  EXPECT_EQ(LabelFolder(), expected + u"Komputery\\");
}

// A Windows path has a drive or a server in front: never an installed Linux program, even
// where Wine shows one (Z: is the Linux root).
TEST(LabelFolderOnWindows, EveryCopyIsPortable) {
  const fs::path home = L"C:\\Users\\jan";
  for (const wchar_t* program : {L"Z:\\usr\\bin\\BraskSerwis.exe", L"C:\\opt\\BraskSerwis.exe",
                                 L"\\\\serwer\\usr\\BraskSerwis.exe", L"E:\\BraskSerwis.exe"}) {
    EXPECT_EQ(LabelFolderFor(program, home), fs::path(program).parent_path() / L"Komputery\\")
        << fs::path(program).string();
  }
}

TEST(ForceDirectoriesOnWindows, NamesTheFolderAndTheSystemsReason) {
  struct Case {
    const char* what;
    void (*arrange)(const fs::path& dir);
    const char* folder;  // below the test's folder
    DWORD error;
  };
  const Case cases[] = {
      {"a parent is a file", [](const fs::path& d) { std::ofstream(d / "Serwis") << "x"; },
       "Serwis\\Komputery", ERROR_PATH_NOT_FOUND},
      {"a file has the folder's name",
       [](const fs::path& d) { std::ofstream(d / "Komputery") << "x"; }, "Komputery",
       ERROR_ALREADY_EXISTS},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    c.arrange(dir.path());
    const auto before = Entries(dir.path());
    const fs::path folder = dir.path() / c.folder;
    EXPECT_EQ(ErrorOf([&] { ForceDirectories(Wide(folder / "")); }),
              "Cannot create folder \"" + folder.string() + "\". " +
                  platform::os_windows::SystemErrorText(c.error))
        << c.what;
    EXPECT_EQ(Entries(dir.path()), before) << c.what;
  }
}

TEST(WriteLabelFileOnWindows, CannotCreateNamesTheFileAndTheSystemsReason) {
  test::TempDir dir;
  const fs::path folder = dir.path() / "Komputery";
  EXPECT_EQ(ErrorOf([&] { WriteLabelFile(Wide(folder / ""), kSaved, kLines); }),
            "Cannot create file \"" + (folder / "2021-03-07 09_05_03.txt").string() + "\". " +
                platform::os_windows::SystemErrorText(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{});
}

TEST(WriteLabelFileOnWindows, PolishFolderNamesAreKept) {
  test::TempDir dir;
  const fs::path folder = dir.path() / u"Serwis łódź" / u"Komputery";
  const std::u16string path = SaveLabelFile(Wide(folder / ""), kSaved, kLines);
  EXPECT_EQ(fs::path(path), folder / "2021-03-07 09_05_03.txt");
  EXPECT_EQ(ReadBytes(fs::path(path)), EncodeLabelFile(kLines));
}

}  // namespace
}  // namespace brask::label
