/*
 * Reads the batteries' identity, capacities and cycle counts from the driver classes in WMI's
 * root\WMI namespace. Each class is queried into a map keyed by InstanceName, and ReadBatteries
 * joins the maps on that key. BatteryStaticData decides which batteries exist, and its failure is
 * thrown on; the other two classes only add to those batteries, and their failure leaves the
 * fields empty.
 */
#include "machine/windows/BatteryWmi.h"

#include <map>
#include <string>

#include "base/Error.h"
#include "base/Utf.h"
#include "machine/windows/WmiProperties.h"

namespace brask::machine::os_windows {
namespace {

using platform::WmiObject;
using Deadline = std::chrono::steady_clock::time_point;

constexpr std::u16string_view kWmi = u"root\\WMI";
constexpr int64_t kRelativeCapacity = 0x40000000;  // BATTERY_CAPACITY_RELATIVE

// The properties of one battery driver class that the reader takes, by InstanceName.
struct BatteryClassRow {
  // One row type serves all three queries, but ReadBatteries takes from each map only what that
  // class is asked for: full charge from BatteryFullChargedCapacity, the cycle count from
  // BatteryCycleCount, the rest from BatteryStaticData.
  std::optional<std::string> deviceName, manufacturer, serialNumber;
  std::optional<int64_t> capabilities, designedCapacity, fullChargedCapacity, cycleCount;
};
using BatteryRows = std::map<std::u16string, BatteryClassRow>;

BatteryRows ByInstance(platform::WmiLocator& locator, std::u16string_view className,
                       Deadline deadline) {
  BatteryRows rows;
  platform::ForEachWmiObject(locator, kWmi, u"SELECT * FROM " + std::u16string(className),
                             Left(deadline), [&](const WmiObject& object) {
                               const auto instance = Text(object, u"InstanceName");
                               // Without an instance name there is no key to join on, so the
                               // object is left out.
                               if (!instance) return;
                               // A second object with the same name overwrites the first one's row
                               // instead of adding a battery.
                               BatteryClassRow& row = rows[base::Utf8ToUtf16(*instance)];
                               row.deviceName = Text(object, u"DeviceName");
                               row.manufacturer = Text(object, u"ManufactureName");
                               row.serialNumber = Text(object, u"SerialNumber");
                               row.capabilities = Number(object, u"Capabilities");
                               row.designedCapacity = Number(object, u"DesignedCapacity");
                               row.fullChargedCapacity = Number(object, u"FullChargedCapacity");
                               row.cycleCount = Number(object, u"CycleCount");
                             });
  return rows;
}

// The other classes answer for some batteries only, or not at all on some systems.
BatteryRows ByInstanceOrNone(platform::WmiLocator& locator, std::u16string_view className,
                             Deadline deadline) {
  try {
    return ByInstance(locator, className, deadline);
  } catch (const base::Error&) {
    // Rows gathered before the failure are dropped too, as they live in ByInstance's own map.
    return {};
  }
}

std::optional<uint64_t> Capacity(const std::optional<int64_t>& value) {
  // Zero or less is taken as no figure. The check also has to come before the cast, which would
  // turn -1 into 18446744073709551615.
  if (!value || *value <= 0) return std::nullopt;
  return static_cast<uint64_t>(*value);
}

}  // namespace

std::vector<BatteryWear> ReadBatteries(std::chrono::milliseconds bound) {
  // One deadline for all three queries: a slow first one leaves less time for the others, instead
  // of each getting the full bound.
  const Deadline deadline = std::chrono::steady_clock::now() + bound;
  const auto locator = platform::CreateWmiLocator();
  BatteryRows statics;
  try {
    statics = ByInstance(*locator, u"BatteryStaticData", deadline);
  } catch (const base::Error& fault) {
    // The class name is put in front, as the caller sees only this text.
    throw base::Error(std::string("BatteryStaticData: ") + fault.what());
  }
  const auto full = ByInstanceOrNone(*locator, u"BatteryFullChargedCapacity", deadline);
  const auto cycles = ByInstanceOrNone(*locator, u"BatteryCycleCount", deadline);

  std::vector<BatteryWear> batteries;
  // The map is ordered by instance name, so the batteries come out in the same order whatever
  // order WMI lists them in.
  for (const auto& [instance, row] : statics) {
    BatteryWear battery;
    battery.name = base::Utf16ToUtf8(instance);
    battery.model = row.deviceName;
    battery.manufacturer = row.manufacturer;
    battery.serialNumber = row.serialNumber;
    // With this flag the driver's capacities are in no fixed unit, so they must not go into the
    // milliwatt-hour fields. Missing capabilities count as 0, and the capacities are then taken as
    // milliwatt-hours.
    const bool relative = (row.capabilities.value_or(0) & kRelativeCapacity) != 0;
    if (!relative) {
      battery.designCapacityMilliwattHours = Capacity(row.designedCapacity);
      if (const auto it = full.find(instance); it != full.end()) {
        battery.fullChargeCapacityMilliwattHours = Capacity(it->second.fullChargedCapacity);
      }
    }
    if (const auto it = cycles.find(instance); it != cycles.end()) {
      // Unlike a capacity, a count of 0 is kept. The upper limit guards the cast: 4294967296 would
      // otherwise become 0.
      if (const auto count = it->second.cycleCount; count && *count >= 0 && *count <= UINT32_MAX) {
        battery.cycleCount = static_cast<uint32_t>(*count);
      }
    }
    batteries.push_back(std::move(battery));
  }
  return batteries;
}

}  // namespace brask::machine::os_windows
