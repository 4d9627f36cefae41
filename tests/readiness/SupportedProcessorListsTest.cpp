// The lists built into the program against Microsoft's published lists they were made from
// (../shared/windows11): a newer list, or a table that lost a model, shows here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "readiness/SupportedProcessors.h"

namespace brask::readiness {
namespace {

// A published list as make-processor-lists.py reads it: the date on the first line, one model a
// line (blank lines left out), a last line EOF.
struct PublishedList {
  std::string date;
  std::vector<std::string> models;
};

std::string Trimmed(std::string line) {
  if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a byte-order mark
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

PublishedList ReadPublished(const std::filesystem::path& path) {
  std::ifstream file(path);
  EXPECT_TRUE(file) << path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(Trimmed(line));
  EXPECT_GE(lines.size(), 3u) << path;
  EXPECT_EQ(lines.back(), "EOF") << path;
  PublishedList list{lines.empty() ? "" : lines.front(), {}};
  for (size_t i = 1; i + 1 < lines.size(); ++i)
    if (!lines[i].empty()) list.models.push_back(lines[i]);
  return list;
}

TEST(SupportedProcessorListsTest, TheListsHoldMicrosoftsPublishedListsInOrder) {
  const std::filesystem::path folder = std::filesystem::path(BRASK_SHARED_DIR) / "windows11";
  if (!std::filesystem::is_directory(folder))
    GTEST_SKIP() << "no published lists at " << folder << " (the shared folder is not beside "
                 << "the repository)";
  for (const SupportedProcessorList& list : kSupportedProcessorLists) {
    const std::string maker(list.maker);
    const PublishedList published =
        ReadPublished(folder / ("supported-processors-" + maker + ".txt"));
    EXPECT_EQ(published.date, kSupportedProcessorsDate) << maker;
    const std::vector<std::string_view> built = ModelsOf(list);
    EXPECT_EQ(std::vector<std::string>(built.begin(), built.end()), published.models)
        << maker << ": regenerate src/readiness/SupportedProcessorLists.cpp with "
        << "make-processor-lists.py";
  }
}

}  // namespace
}  // namespace brask::readiness
