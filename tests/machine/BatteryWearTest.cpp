// The battery's wear in percent from its two capacities.
#include <gtest/gtest.h>

#include "machine/Battery.h"

namespace brask::machine {
namespace {

TEST(BatteryWearTest, WearIsTheShareOfTheDesignCapacityLost) {
  struct Case {
    std::optional<uint64_t> design, full;
    std::optional<double> wear;
  };
  // The wear is rounded to one decimal, so the exact comparison holds: (57000 - 45000) / 57000 is
  // 21.05 %, expected as 21.1. A design capacity of 0 gives no wear instead of a division by zero,
  // and so does either capacity missing.
  const Case cases[] = {
      {57000, 45000, 21.1},
      {57000, 57000, 0.0},
      {50000, 51000, 0.0},  // more than new: 0
      {50000, 0, 100.0},
      {0, 40000, std::nullopt},
      {std::nullopt, 40000, std::nullopt},
      {50000, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    BatteryWear battery;
    battery.designCapacityMilliwattHours = c.design;
    battery.fullChargeCapacityMilliwattHours = c.full;
    EXPECT_EQ(WearPercent(battery), c.wear) << c.design.value_or(0) << " " << c.full.value_or(0);
  }
}

}  // namespace
}  // namespace brask::machine
