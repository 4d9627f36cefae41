/*
 * Locates the folder of dumps and lists its files in a fixed order, and makes scratch folders that
 * go when their object does. The dump folder is worked out again on each call, so a changed
 * environment variable takes effect at once.
 */
#include "support/Fixtures.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace brask::test {

std::filesystem::path FixtureDir() {
  // The variable wins over the path compiled in.
  if (const char* dir = std::getenv("BRASK_FIXTURE_DIR")) return dir;
  return std::filesystem::path(BRASK_SHARED_DIR) / "fixtures" / "smbios";
}

bool HaveFixtures() {
  // With an error code, a path that cannot be examined counts as no fixtures and does not throw.
  std::error_code ec;
  return std::filesystem::is_directory(FixtureDir(), ec);
}

std::vector<std::filesystem::path> FixtureFiles() {
  std::vector<std::filesystem::path> files;
  if (!HaveFixtures()) return files;
  for (const auto& e : std::filesystem::directory_iterator(FixtureDir()))
    if (e.is_regular_file() && e.path().extension() != ".md") files.push_back(e.path());
  // Directory iteration has no set order.
  std::sort(files.begin(), files.end());
  return files;
}

std::filesystem::path Fixture(const std::string& name) {
  return FixtureDir() / name;
}

TempDir::TempDir() {
  // The process id separates test programs running side by side, the counter the folders within
  // one.
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("brask-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // A process id can come round again, so leftovers under this name go first.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Restore write permission on anything a test locked, so the folder can go.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

}  // namespace brask::test
