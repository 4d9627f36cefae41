// The makers' table built into the program against the list it was made from, hwdata's
// pnp.ids on this system: a newer list shows here as a difference to regenerate.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "machine/PnpIds.h"

namespace brask::machine {
namespace {

TEST(PnpIdsListTest, TheTableHoldsHwdatasListSortedForItsSearch) {
  std::ifstream list("/usr/share/hwdata/pnp.ids");
  ASSERT_TRUE(list) << "no /usr/share/hwdata/pnp.ids (Debian package hwdata)";
  std::map<std::string, std::string> expected;
  for (std::string line; std::getline(list, line);) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos || line[0] == '#') continue;
    expected.emplace(line.substr(0, tab), line.substr(tab + 1));
  }
  std::map<std::string, std::string> table;
  for (const auto& [id, name] : PnpIds()) table.emplace(id, name);
  EXPECT_EQ(table, expected) << "regenerate src/machine/PnpIdsTable.cpp with make-pnp-ids.py";
  const auto ids = PnpIds();
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end(),
                             [](const auto& a, const auto& b) { return a.id < b.id; }));
  for (const auto& [id, name] : expected) EXPECT_EQ(PnpMakerName(id), name) << id;
  EXPECT_EQ(PnpMakerName("A1B"), std::nullopt);
  EXPECT_EQ(PnpMakerName("SA"), std::nullopt);
}

}  // namespace
}  // namespace brask::machine
