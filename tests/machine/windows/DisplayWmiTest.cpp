// Monitors from WmiMonitorID and the EDIDs the registry keeps of them, through the fake WMI and a
// fake registry answering as Windows does; and the running system.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>

#include <fstream>
#include <iterator>
#include <map>

#include "base/Error.h"
#include "machine/windows/DisplayWmi.h"
#include "platform/Com.h"
#include "support/FakeWmi.h"
#include "support/Fixtures.h"

namespace brask::machine::os_windows {
namespace {

std::vector<uint8_t> FixtureEdid(const std::string& name) {
  std::ifstream in(test::FixtureDir().parent_path() / "edid" / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct FakeRegistry : MonitorEdids {
  std::map<std::u16string, RegistryBytes> values;
  std::vector<std::u16string> asked;
  RegistryBytes Edid(std::u16string_view instanceId) override {
    asked.emplace_back(instanceId);
    const auto it = values.find(std::u16string(instanceId));
    return it == values.end() ? RegistryBytes{ERROR_FILE_NOT_FOUND, {}} : it->second;
  }
};

test::WmiProperties Monitor(const char16_t* instance, int64_t active) {
  return {{u"InstanceName", std::u16string(instance)}, {u"Active", active}};
}

TEST(DisplayWmiTest, ActiveMonitorsWithTheirRegistryEdids) {
  BRASK_REQUIRE_FIXTURES();
  test::FakeWmi wmi;
  wmi.Class(u"root\\WMI", u"WmiMonitorID",
            {Monitor(u"DISPLAY\\SAM0BC8\\5&1a2b3c&0&UID4352_0", 1),
             Monitor(u"DISPLAY\\ACI24B2\\5&1a2b3c&0&UID4353_0", 0),  // unplugged
             Monitor(u"DISPLAY\\AUO21ED\\4&9f8e&0&UID265988_0", 1),
             Monitor(u"DISPLAY\\DEL4099\\5&1a2b3c&0&UID4354_0", 1)});
  FakeRegistry registry;
  registry.values[u"DISPLAY\\SAM0BC8\\5&1a2b3c&0&UID4352"] = {ERROR_SUCCESS,
                                                              FixtureEdid("SAM-0BC8-BAFD02.bin")};
  registry.values[u"DISPLAY\\AUO21ED\\4&9f8e&0&UID265988"] = {ERROR_SUCCESS,
                                                              FixtureEdid("AUO-21ED-3B358A.bin")};
  const DisplayReadout readout = ReadDisplays(registry, std::chrono::seconds(10));
  EXPECT_EQ(registry.asked.size(), 3u) << "the unplugged monitor is not asked for";
  ASSERT_EQ(readout.displays.size(), 2u);
  EXPECT_EQ(readout.displays[0].connector, "DISPLAY\\SAM0BC8\\5&1a2b3c&0&UID4352");
  EXPECT_EQ(readout.displays[0].modelName, "S27D850");
  EXPECT_EQ(readout.displays[0].makerName, "Samsung Electric Company");
  EXPECT_EQ(readout.displays[1].texts, (std::vector<std::string>{"AUO", "B156HAN02.1"}));
  ASSERT_EQ(readout.warnings.size(), 1u);
  EXPECT_EQ(readout.warnings[0].rfind("DISPLAY\\DEL4099\\5&1a2b3c&0&UID4354: its EDID: ", 0), 0u)
      << readout.warnings[0];
}

TEST(DisplayWmiTest, TheRunningSystemAnswersWithoutAnError) {
  const platform::ComScope com;
  const auto registry = CreateWindowsMonitorEdids();
  try {
    const DisplayReadout readout = ReadDisplays(*registry, std::chrono::seconds(10));
    std::cout << readout.displays.size() << " displays, " << readout.warnings.size()
              << " warnings\n";
  } catch (const base::Error& e) {
    // A system without the monitor class (Wine) fails as one source, naming the class.
    EXPECT_EQ(std::string(e.what()).rfind("WmiMonitorID: ", 0), 0u) << e.what();
    std::cout << e.what() << "\n";
  }
}

}  // namespace
}  // namespace brask::machine::os_windows
