// The displays of /sys/class/drm on fake trees: connected outputs with an EDID, read whatever
// size sysfs claims, a faulty EDID costing only its own display.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "machine/linux/DisplaySysfs.h"
#include "support/Fixtures.h"
#include "support/linux/FakeSystemTree.h"

namespace brask::machine::os_linux {
namespace {

// Reads in binary mode and keeps zero bytes, since the string is built from iterators. A file that
// cannot be opened gives an empty string, which would look like an output without an EDID.
std::string FixtureEdid(const std::string& name) {
  std::ifstream in(test::FixtureDir().parent_path() / "edid" / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DisplaySysfsTest, ConnectedOutputsWithAnEdidAreTheDisplays) {
  BRASK_REQUIRE_FIXTURES();
  test::TempDir dir;
  const test::FakeSystemTree tree(dir.path());
  const auto output = [&](const std::string& name, const char* status, const std::string& edid) {
    tree.File("sys/class/drm/" + name + "/status", status);
    tree.File("sys/class/drm/" + name + "/edid", edid);
  };
  // Entries of the class folder that are no outputs: a plain file, and a card folder without
  // status or edid. Neither may give a display or a warning.
  tree.File("sys/class/drm/version", "drm 1.1.0 20060810\n");
  tree.File("sys/class/drm/card0/dev", "226:0\n");
  output("card0-eDP-1", "connected\n", FixtureEdid("LGD-01E9-68B85E.bin"));
  output("card0-HDMI-A-1", "connected\n", FixtureEdid("SAM-0BC8-BAFD02.bin"));  // 256 bytes
  // This EDID comes from a real display, so the status alone has to keep it out.
  output("card0-DP-1", "disconnected\n", FixtureEdid("ACI-24B2-76CB5E.bin"));   // a stale EDID
  output("card0-DP-2", "connected\n", "");  // a KVM switch that gives no EDID
  // The length of a whole base block but no valid header: 'x' is 78 hex, the byte the warning
  // below repeats eight times.
  output("card0-DP-3", "connected\n", std::string(128, 'x'));

  const DisplayReadout readout = ReadDisplays(dir.path() / "sys");
  ASSERT_EQ(readout.displays.size(), 2u);
  // HDMI comes first although eDP was written first: the displays are ordered by name, and 'H'
  // sorts before 'e' in ASCII.
  EXPECT_EQ(readout.displays[0].connector, "card0-HDMI-A-1");
  EXPECT_EQ(readout.displays[0].modelName, "S27D850");
  EXPECT_EQ(readout.displays[1].connector, "card0-eDP-1");
  EXPECT_EQ(readout.displays[1].texts, (std::vector<std::string>{"LG Display", "LP156WF1-TLC1"}));
  // The one warning is DP-3's; the empty EDID of DP-2 and the disconnected DP-1 give none.
  ASSERT_EQ(readout.warnings.size(), 1u);
  EXPECT_EQ(readout.warnings[0], (dir.path() / "sys/class/drm/card0-DP-3/edid").string() +
                                     ": no EDID header; it starts 78 78 78 78 78 78 78 78 where "
                                     "00 FF FF FF FF FF FF 00 belongs");
}

TEST(DisplaySysfsTest, NoDrmClassIsNoDisplay) {
  test::TempDir dir;
  // The temporary folder is empty, so sys itself is missing as well.
  const DisplayReadout readout = ReadDisplays(dir.path() / "sys");
  EXPECT_TRUE(readout.displays.empty());
  EXPECT_TRUE(readout.warnings.empty());
}

}  // namespace
}  // namespace brask::machine::os_linux
