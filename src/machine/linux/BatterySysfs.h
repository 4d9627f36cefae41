#pragma once
// The system's batteries from the kernel's power supply class.
#include <filesystem>
#include <vector>

#include "machine/Battery.h"

namespace brask::machine::os_linux {

// Every supply of type Battery below `sys`/class/power_supply that powers the system (a wireless
// mouse's or keyboard's battery, scope Device, is left out). Capacities come from energy_* (µWh)
// or from charge_* (µAh) with voltage_min_design (µV). None without the class folder;
// base::Error naming the folder when it cannot be listed.
std::vector<BatteryWear> ReadBatteries(const std::filesystem::path& sys);

}  // namespace brask::machine::os_linux
