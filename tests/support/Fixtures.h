#pragma once
// The real-machine SMBIOS dumps in ../shared/fixtures/smbios. Tests that need them skip with a
// clear message when that folder is absent.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace brask::test {

std::filesystem::path FixtureDir();
bool HaveFixtures();
// Every dump file of the folder (README.md left out), sorted by name.
std::vector<std::filesystem::path> FixtureFiles();
std::filesystem::path Fixture(const std::string& name);

// A fresh empty folder below the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace brask::test

#define BRASK_REQUIRE_FIXTURES()                                              \
  do {                                                                        \
    if (!::brask::test::HaveFixtures())                                       \
      GTEST_SKIP() << "no SMBIOS fixtures at " << ::brask::test::FixtureDir() \
                   << " (the shared folder is not beside the repository)";    \
  } while (0)
