// The batch reader, through io_uring where the kernel allows it and the plain way: the same
// results either way, for texts around the ring's buffer size and the size limit, missing
// entries, links, folders opened in one run and read in the next, and more steps than the
// ring holds at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/linux/FileBatch.h"
#include "platform/linux/SmallFile.h"
#include "support/Fixtures.h"

namespace brask::platform::os_linux {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Text of `size` bytes that shows where a piece went missing or was doubled.
std::string Counting(size_t size) {
  std::string text;
  for (size_t i = 0; text.size() < size; ++i) text += std::to_string(i) + ' ';
  text.resize(size);
  return text;
}

class FileBatchTest : public testing::TestWithParam<FileBatch::Engine> {
 protected:
  test::TempDir dir;
  const fs::path& root() const { return dir.path(); }
};

TEST_P(FileBatchTest, TextsAsReadSmallFileGivesThem) {
  const struct {
    const char* name;
    size_t size;
  } cases[] = {
      {"empty", 0},
      {"short", 20},
      {"one short of 512", 511},
      {"512", 512},
      {"513", 513},
      {"page", 4096},
      {"beyond a page", 5000},
      {"the limit", 65536},
      {"beyond the limit", 70000},
  };
  for (const auto& c : cases) Write(root() / c.name, Counting(c.size));
  const OpenFolder folder(root());
  FileBatch batch(GetParam());
  std::vector<size_t> steps;
  for (const auto& c : cases) steps.push_back(batch.Read(folder.fd(), c.name));
  batch.Run();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    ASSERT_TRUE(batch.Text(steps[i]).has_value());
    EXPECT_EQ(*batch.Text(steps[i]), Counting(std::min<size_t>(cases[i].size, 65536)));
  }
}

TEST_P(FileBatchTest, MissingEntriesLinksAndFolders) {
  Write(root() / "folder/file", "text\n");
  fs::create_symlink("folder", root() / "to folder");
  fs::create_symlink("folder/file", root() / "to file");
  fs::create_symlink("nowhere", root() / "dangling");
  const OpenFolder folder(root());
  FileBatch batch(GetParam());
  const struct {
    const char* name;
    bool exists, isFolder;
    const char* text;  // nullptr: it cannot be read
  } cases[] = {
      {"folder", true, true, nullptr},           {"folder/file", true, false, "text\n"},
      {"to folder", true, true, nullptr},        {"to file", true, false, "text\n"},
      {"dangling", true, false, nullptr},        {"missing", false, false, nullptr},
      {"folder/missing", false, false, nullptr},
  };
  struct Steps {
    size_t exists, isFolder, read;
  };
  std::vector<Steps> steps;
  for (const auto& c : cases)
    steps.push_back({batch.Exists(folder.fd(), c.name), batch.IsFolder(folder.fd(), c.name),
                     batch.Read(folder.fd(), c.name)});
  batch.Run();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(batch.Found(steps[i].exists), cases[i].exists);
    EXPECT_EQ(batch.Found(steps[i].isFolder), cases[i].isFolder);
    const auto& text = batch.Text(steps[i].read);
    if (cases[i].text) {
      EXPECT_EQ(text, cases[i].text);
    } else {
      EXPECT_FALSE(text.has_value()) << *text;
    }
  }
}

// Folders opened in one run are read from in the next; a run holds far more steps than the
// ring takes at once, each one's text its own.
TEST_P(FileBatchTest, FoldersOfOneRunReadInTheNext) {
  constexpr int kFolders = 150;
  for (int i = 0; i < kFolders; ++i) {
    Write(root() / std::to_string(i) / "a", "a of " + std::to_string(i) + "\n");
    Write(root() / std::to_string(i) / "b", "b of " + std::to_string(i) + "\n");
  }
  Write(root() / "not a folder", "");
  const OpenFolder top(root());
  FileBatch batch(GetParam());
  std::vector<size_t> folders;
  for (int i = 0; i < kFolders; ++i)
    folders.push_back(batch.OpenFolder(top.fd(), std::to_string(i)));
  const size_t file = batch.OpenFolder(top.fd(), "not a folder");
  const size_t missing = batch.OpenFolder(top.fd(), "missing");
  batch.Run();
  EXPECT_EQ(batch.Folder(file), -1);
  EXPECT_EQ(batch.Folder(missing), -1);

  std::vector<std::pair<size_t, size_t>> reads;
  for (int i = 0; i < kFolders; ++i) {
    const int fd = batch.Folder(folders[i]);
    ASSERT_GE(fd, 0) << i;
    reads.emplace_back(batch.Read(fd, "a"), batch.Read(fd, "b"));
  }
  batch.Run();
  for (int i = 0; i < kFolders; ++i) {
    EXPECT_EQ(batch.Text(reads[i].first), "a of " + std::to_string(i) + "\n");
    EXPECT_EQ(batch.Text(reads[i].second), "b of " + std::to_string(i) + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, FileBatchTest,
                         testing::Values(FileBatch::Engine::Best, FileBatch::Engine::Plain),
                         [](const auto& info) {
                           return info.param == FileBatch::Engine::Plain ? "Plain" : "Best";
                         });

}  // namespace
}  // namespace brask::platform::os_linux
