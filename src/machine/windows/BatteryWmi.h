#pragma once
// The system's batteries from the battery driver's classes in root\WMI.
#include <chrono>
#include <vector>

#include "machine/Battery.h"

namespace brask::machine::os_windows {

// One battery per BatteryStaticData instance (named by its InstanceName; its DeviceName is the
// model), with ManufactureName, SerialNumber and DesignedCapacity (mWh), the FullChargedCapacity
// of BatteryFullChargedCapacity and the CycleCount of BatteryCycleCount of the same
// InstanceName. Capacities a battery gives only relatively (Capabilities bit 30) are no mWh and
// stay empty. All three queries end within `bound`. base::Error naming the class when the query
// of BatteryStaticData fails; the two others failing cost only their own fact. COM must be
// initialised on the calling thread.
std::vector<BatteryWear> ReadBatteries(std::chrono::milliseconds bound);

}  // namespace brask::machine::os_windows
