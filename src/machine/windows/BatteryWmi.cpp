#include "machine/windows/BatteryWmi.h"

#include <map>
#include <string>

#include "base/Error.h"
#include "base/Utf.h"
#include "platform/Wmi.h"

namespace brask::machine::os_windows {
namespace {

using platform::WmiObject;
using platform::WmiValue;

constexpr std::u16string_view kWmi = u"root\\WMI";
constexpr int64_t kRelativeCapacity = 0x40000000;  // BATTERY_CAPACITY_RELATIVE

std::optional<std::string> Text(const WmiObject& object, std::u16string_view name) {
  const WmiValue value = object.Has(name) ? object.Get(name) : WmiValue{};
  const auto* text = std::get_if<std::u16string>(&value);
  if (text == nullptr) return std::nullopt;
  std::u16string_view view(*text);
  while (!view.empty() && (view.back() == u' ' || view.back() == u'\0')) view.remove_suffix(1);
  while (!view.empty() && view.front() == u' ') view.remove_prefix(1);
  if (view.empty()) return std::nullopt;
  return base::Utf16ToUtf8(view);
}

std::optional<int64_t> Number(const WmiObject& object, std::u16string_view name) {
  const WmiValue value = object.Has(name) ? object.Get(name) : WmiValue{};
  if (const auto* number = std::get_if<int64_t>(&value)) return *number;
  return std::nullopt;
}

// Every instance of the class, by InstanceName.
std::map<std::u16string, std::unique_ptr<WmiObject>> ByInstance(platform::WmiServices& services,
                                                                std::u16string_view className) {
  std::map<std::u16string, std::unique_ptr<WmiObject>> objects;
  const auto set = services.ExecQuery(u"SELECT * FROM " + std::u16string(className), u"WQL",
                                      platform::kWbemFlagForwardOnly);
  while (auto object = set->Next()) {
    const WmiValue name = object->Has(u"InstanceName") ? object->Get(u"InstanceName") : WmiValue{};
    if (const auto* text = std::get_if<std::u16string>(&name))
      objects.emplace(*text, std::move(object));
  }
  return objects;
}

// The other classes answer for some batteries only, or not at all on some systems.
std::map<std::u16string, std::unique_ptr<WmiObject>> ByInstanceOrNone(
    platform::WmiServices& services, std::u16string_view className) {
  try {
    return ByInstance(services, className);
  } catch (const base::Error&) {
    return {};
  }
}

std::optional<uint64_t> Capacity(const WmiObject& object, std::u16string_view name) {
  const auto value = Number(object, name);
  if (!value || *value <= 0) return std::nullopt;
  return static_cast<uint64_t>(*value);
}

}  // namespace

std::vector<BatteryWear> ReadBatteries() {
  std::unique_ptr<platform::WmiServices> services;
  std::map<std::u16string, std::unique_ptr<WmiObject>> statics;
  try {
    services = platform::CreateWmiLocator()->ConnectServer(u"localhost", kWmi, u"", u"");
    statics = ByInstance(*services, u"BatteryStaticData");
  } catch (const base::Error& fault) {
    throw base::Error(std::string("BatteryStaticData: ") + fault.what());
  }
  const auto full = ByInstanceOrNone(*services, u"BatteryFullChargedCapacity");
  const auto cycles = ByInstanceOrNone(*services, u"BatteryCycleCount");

  std::vector<BatteryWear> batteries;
  for (const auto& [instance, object] : statics) {
    BatteryWear battery;
    battery.name = base::Utf16ToUtf8(instance);
    battery.model = Text(*object, u"DeviceName");
    battery.manufacturer = Text(*object, u"ManufactureName");
    battery.serialNumber = Text(*object, u"SerialNumber");
    const bool relative = (Number(*object, u"Capabilities").value_or(0) & kRelativeCapacity) != 0;
    if (!relative) {
      battery.designCapacityMilliwattHours = Capacity(*object, u"DesignedCapacity");
      if (const auto it = full.find(instance); it != full.end()) {
        battery.fullChargeCapacityMilliwattHours = Capacity(*it->second, u"FullChargedCapacity");
      }
    }
    if (const auto it = cycles.find(instance); it != cycles.end()) {
      if (const auto count = Number(*it->second, u"CycleCount");
          count && *count >= 0 && *count <= UINT32_MAX) {
        battery.cycleCount = static_cast<uint32_t>(*count);
      }
    }
    batteries.push_back(std::move(battery));
  }
  return batteries;
}

}  // namespace brask::machine::os_windows
