// The batteries of /sys/class/power_supply on fake trees: energy or charge, what is left out.
#include <gtest/gtest.h>

#include "base/Error.h"
#include "machine/linux/BatterySysfs.h"
#include "support/Fixtures.h"
#include "support/linux/FakeSystemTree.h"

namespace brask::machine::os_linux {
namespace {

// The member order matters: tree is built from dir.path(), so dir has to be declared, and thus
// constructed, before it.
struct FakeSupplies {
  test::TempDir dir;
  test::FakeSystemTree tree{dir.path()};
  // Writes one file per pair into the supply's own folder, where Read then looks. The texts are
  // written as given, so a test decides itself about newlines, blanks and garbage.
  void Supply(const std::string& name,
              std::initializer_list<std::pair<const char*, const char*>> files) const {
    for (const auto& [file, text] : files)
      tree.File("sys/class/power_supply/" + name + "/" + file, text);
  }
  std::vector<BatteryWear> Read() const { return ReadBatteries(dir.path() / "sys"); }
};

TEST(BatterySysfsTest, EnergyInMicrowattHoursAndChargeWithTheDesignVoltage) {
  FakeSupplies s;
  // The mains adapter must not show up: only two batteries are expected below.
  s.Supply("AC", {{"type", "Mains\n"}, {"online", "1\n"}});
  // A laptop that gives energy (µWh).
  s.Supply("BAT0", {{"type", "Battery\n"},
                    {"manufacturer", "SMP\n"},
                    {"model_name", "5B10W13930\n"},
                    {"serial_number", "  1234 \n"},
                    {"energy_full_design", "57000000\n"},
                    {"energy_full", "45030000\n"},
                    {"cycle_count", "312\n"}});
  // One that gives charge (µAh) and its design voltage (µV): 4000 mAh × 11.4 V.
  s.Supply("BAT1", {{"type", "Battery\n"},
                    {"charge_full_design", "4000000\n"},
                    {"charge_full", "3420000\n"},
                    {"voltage_min_design", "11400000\n"},
                    {"cycle_count", "0\n"}});
  const auto batteries = s.Read();
  // Fatal, because the lines below index into the vector.
  ASSERT_EQ(batteries.size(), 2u);
  EXPECT_EQ(batteries[0].name, "BAT0");
  EXPECT_EQ(batteries[0].manufacturer, "SMP");
  EXPECT_EQ(batteries[0].model, "5B10W13930");
  // The blanks on both sides of the file's text are gone, as is the newline.
  EXPECT_EQ(batteries[0].serialNumber, "1234");
  EXPECT_EQ(batteries[0].designCapacityMilliwattHours, 57000u);
  EXPECT_EQ(batteries[0].fullChargeCapacityMilliwattHours, 45030u);
  EXPECT_EQ(batteries[0].cycleCount, 312u);
  // 57000 - 45030 = 11970 mWh are lost, and 11970 / 57000 is 21 %. The comparison is exact, so no
  // rounding residue may remain.
  EXPECT_EQ(WearPercent(batteries[0]), 21.0);
  EXPECT_EQ(batteries[1].designCapacityMilliwattHours, 45600u);
  // 3420 mAh × 11.4 V = 38988 mWh: the full charge is converted with the design voltage too.
  EXPECT_EQ(batteries[1].fullChargeCapacityMilliwattHours, 38988u);
  EXPECT_EQ(batteries[1].cycleCount, 0u) << "a new battery's count, as stated";
}

TEST(BatterySysfsTest, WhatTheFirmwareDoesNotStateStaysEmpty) {
  FakeSupplies s;
  // Charge without the voltage to turn it into energy; a zero design; no cycle count; garbage.
  s.Supply("BAT0", {{"type", "Battery\n"},
                    {"charge_full_design", "4000000\n"},
                    {"charge_full", "3000000\n"},
                    {"energy_full", "0\n"},
                    {"cycle_count", "many\n"}});
  const auto batteries = s.Read();
  ASSERT_EQ(batteries.size(), 1u);
  EXPECT_EQ(batteries[0].designCapacityMilliwattHours, std::nullopt);
  // The zero in energy_full counts as not stated, and charge_full cannot stand in for it without a
  // voltage.
  EXPECT_EQ(batteries[0].fullChargeCapacityMilliwattHours, std::nullopt);
  EXPECT_EQ(batteries[0].cycleCount, std::nullopt);
  EXPECT_EQ(batteries[0].manufacturer, std::nullopt);
  // Wear compares full charge with design capacity, so without them there is no percentage, not 0
  // %.
  EXPECT_EQ(WearPercent(batteries[0]), std::nullopt);
}

TEST(BatterySysfsTest, OnlyTheSystemsBatteriesCount) {
  FakeSupplies s;
  s.Supply("hidpp_battery_0", {{"type", "Battery\n"}, {"scope", "Device\n"}});  // a mouse
  s.Supply("ucsi-source-psy-USBC000:001", {{"type", "USB\n"}});
  // A System scope is accepted, and so is a missing scope file, as the batteries of the first test
  // show.
  s.Supply("BAT1", {{"type", "Battery\n"}, {"scope", "System\n"}, {"energy_full", "1000\n"}});
  const auto batteries = s.Read();
  ASSERT_EQ(batteries.size(), 1u);
  EXPECT_EQ(batteries[0].name, "BAT1");
  EXPECT_EQ(batteries[0].fullChargeCapacityMilliwattHours, 1u);
}

TEST(BatterySysfsTest, NoClassFolderIsNoBatteryAndAnUnlistableOneAnError) {
  FakeSupplies s;
  // Nothing has been written yet, so even the sys folder is missing; that gives an empty list and
  // no exception.
  EXPECT_TRUE(s.Read().empty());
  // A plain file in the folder's place: the path exists but cannot be listed.
  s.tree.File("sys/class/power_supply", "not a folder");
  try {
    s.Read();
    ADD_FAILURE() << "no error";
  } catch (const base::Error& e) {
    // rfind with position 0 tests for a prefix: the message must start with the path, while the
    // reason after it is left open.
    EXPECT_EQ(
        std::string(e.what()).rfind((s.dir.path() / "sys/class/power_supply").string() + ": ", 0),
        0u)
        << e.what();
  }
}

}  // namespace
}  // namespace brask::machine::os_linux
