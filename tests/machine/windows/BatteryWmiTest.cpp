// Batteries from root\WMI's battery classes through the fake WMI, as Windows lays them out:
// three classes joined by InstanceName.
#include <gtest/gtest.h>

#include <chrono>

#include "base/Error.h"
#include "machine/windows/BatteryWmi.h"
#include "platform/Com.h"
#include "support/FakeWmi.h"

namespace brask::machine::os_windows {
namespace {

constexpr std::u16string_view kWmi = u"root\\WMI";
constexpr char16_t kFirst[] = u"ACPI\\PNP0C0A\\1_0", kSecond[] = u"ACPI\\PNP0C0A\\2_0";

TEST(BatteryWmiTest, TheThreeClassesJoinByInstanceName) {
  test::FakeWmi wmi;
  wmi.Class(std::u16string(kWmi), u"BatteryStaticData",
            {{{u"InstanceName", std::u16string(kFirst)},
              {u"DeviceName", std::u16string(u"5B10W13930")},
              {u"ManufactureName", std::u16string(u"SMP")},
              {u"SerialNumber", std::u16string(u" 1234 ")},
              {u"Capabilities", int64_t{0x80000000}},
              {u"DesignedCapacity", int64_t{57000}}},
             {{u"InstanceName", std::u16string(kSecond)},
              {u"DeviceName", std::u16string(u"Relative")},
              {u"Capabilities", int64_t{0xC0000000}},  // BATTERY_CAPACITY_RELATIVE
              {u"DesignedCapacity", int64_t{100}}}})
      .Class(
          std::u16string(kWmi), u"BatteryFullChargedCapacity",
          {{{u"InstanceName", std::u16string(kSecond)}, {u"FullChargedCapacity", int64_t{87}}},
           {{u"InstanceName", std::u16string(kFirst)}, {u"FullChargedCapacity", int64_t{45030}}}})
      .Class(std::u16string(kWmi), u"BatteryCycleCount",
             {{{u"InstanceName", std::u16string(kFirst)}, {u"CycleCount", int64_t{312}}}});
  const auto batteries = ReadBatteries(std::chrono::seconds(10));
  ASSERT_EQ(batteries.size(), 2u);
  EXPECT_EQ(batteries[0].name, "ACPI\\PNP0C0A\\1_0");
  EXPECT_EQ(batteries[0].model, "5B10W13930");
  EXPECT_EQ(batteries[0].manufacturer, "SMP");
  EXPECT_EQ(batteries[0].serialNumber, "1234");
  EXPECT_EQ(batteries[0].designCapacityMilliwattHours, 57000u);
  EXPECT_EQ(batteries[0].fullChargeCapacityMilliwattHours, 45030u);
  EXPECT_EQ(batteries[0].cycleCount, 312u);
  EXPECT_EQ(WearPercent(batteries[0]), 21.0);
  // Percent of its own capacity is no mWh; and no cycle count for it.
  EXPECT_EQ(batteries[1].designCapacityMilliwattHours, std::nullopt);
  EXPECT_EQ(batteries[1].fullChargeCapacityMilliwattHours, std::nullopt);
  EXPECT_EQ(batteries[1].cycleCount, std::nullopt);
}

TEST(BatteryWmiTest, ADesktopHasNoBatteryAndAFailedQueryNamesItsClass) {
  {
    test::FakeWmi desktop;
    desktop.Class(std::u16string(kWmi), u"MSSmBios_RawSMBiosTables", {});
    // The other classes fail as WMI does for a class it does not have: no battery.
    desktop.Class(std::u16string(kWmi), u"BatteryStaticData", {});
    EXPECT_TRUE(ReadBatteries(std::chrono::seconds(10)).empty());
  }
  test::FakeWmi broken;
  broken.state().failQuery = "WBEM_E_FAILED";
  try {
    ReadBatteries(std::chrono::seconds(10));
    ADD_FAILURE() << "no error";
  } catch (const base::Error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("BatteryStaticData: ", 0), 0u) << e.what();
  }
}

TEST(BatteryWmiTest, TheRunningSystemAnswersWithoutAnError) {
  const platform::ComScope com;
  try {
    const auto batteries = ReadBatteries(std::chrono::seconds(10));
    std::cout << batteries.size() << " batteries\n";
  } catch (const base::Error& e) {
    // A system without the battery classes (Wine) fails as one source, naming the class.
    EXPECT_EQ(std::string(e.what()).rfind("BatteryStaticData: ", 0), 0u) << e.what();
    std::cout << e.what() << "\n";
  }
}

}  // namespace
}  // namespace brask::machine::os_windows
