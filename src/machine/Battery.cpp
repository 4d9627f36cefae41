/*
 * Works out battery wear from two optional capacities.
 */
#include "machine/Battery.h"

#include <cmath>

namespace brask::machine {

std::optional<double> WearPercent(const BatteryWear& battery) {
  if (!battery.designCapacityMilliwattHours || !battery.fullChargeCapacityMilliwattHours ||
      *battery.designCapacityMilliwattHours == 0) {
    return std::nullopt;
  }
  const double design = static_cast<double>(*battery.designCapacityMilliwattHours);
  const double full = static_cast<double>(*battery.fullChargeCapacityMilliwattHours);
  if (full >= design) return 0.0;
  // Rounding the thousandths and then dividing by 10 keeps one decimal: 50000 designed and 43210
  // now give 135.8, then 136, then 13.6.
  return std::round((design - full) / design * 1000.0) / 10.0;
}

}  // namespace brask::machine
