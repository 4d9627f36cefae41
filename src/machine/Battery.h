#pragma once
// The wear of one battery: what it was made to hold, what it holds when full now, and how often
// it has been charged. Every member is a fact the system states: one it does not give stays
// empty, never 0.
#include <cstdint>
#include <optional>
#include <string>

namespace brask::machine {

struct BatteryWear {
  std::optional<std::string> name;  // "BAT0", or the battery's device name on Windows
  std::optional<std::string> manufacturer;
  std::optional<std::string> model;
  std::optional<std::string> serialNumber;
  // Capacities in mWh, whichever unit the system gives them in.
  std::optional<uint64_t> designCapacityMilliwattHours;
  std::optional<uint64_t> fullChargeCapacityMilliwattHours;
  std::optional<uint32_t> cycleCount;
};

// How much of the design capacity is gone, in percent, rounded to one decimal: 0 for a battery
// that still holds its design capacity or more. None without both capacities or with a design
// capacity of 0.
std::optional<double> WearPercent(const BatteryWear& battery);

}  // namespace brask::machine
