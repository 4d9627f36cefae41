/*
 * Lists the power supply folders under the given root, sorts them, and turns each one that passes
 * the type and scope checks into a record. Text fields are copied as read, while numbers go
 * through a strict parser and capacities through a conversion to milliwatt-hours. A file that is
 * absent or unusable leaves its own field empty and the battery stays in the list; only a failed
 * listing of the folder throws here.
 */
#include "machine/linux/BatterySysfs.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <system_error>

#include "base/Error.h"
#include "platform/linux/SmallFile.h"

namespace brask::machine::os_linux {
namespace {

using platform::os_linux::ReadFirstLine;

// The whole line must be decimal digits: from_chars takes no sign or leading space for an unsigned
// type, and the end check refuses trailing text, so "12a" gives none, not 12.
std::optional<uint64_t> Number(const std::filesystem::path& file) {
  const auto text = ReadFirstLine(file);
  if (!text) return std::nullopt;
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

// A capacity of 0 is no capacity a battery was made with or holds: the firmware states none.
std::optional<uint64_t> Capacity(const std::filesystem::path& folder, const char* energy,
                                 const char* charge, std::optional<uint64_t> microvolts) {
  // Energy wins when it is present and not zero; otherwise charge times voltage stands in.
  // 4,000,000 µAh at 11,400,000 µV gives 45,600 mWh.
  if (const auto microwattHours = Number(folder / energy); microwattHours && *microwattHours) {
    return *microwattHours / 1000;
  }
  const auto microampHours = Number(folder / charge);
  if (!microampHours || !*microampHours || !microvolts || !*microvolts) return std::nullopt;
  // µAh × µV = 10^-12 Wh; / 10^9 gives mWh. Both stay far below 2^32, so no overflow.
  return *microampHours * *microvolts / 1'000'000'000;
}

}  // namespace

std::vector<BatteryWear> ReadBatteries(const std::filesystem::path& sys) {
  const auto classFolder = sys / "class/power_supply";
  std::error_code error;
  std::filesystem::directory_iterator entries(classFolder, error);
  if (error == std::errc::no_such_file_or_directory) return {};
  if (error) throw base::Error(classFolder.string() + ": " + error.message());

  std::vector<std::filesystem::path> folders;
  for (const auto& entry : entries) folders.push_back(entry.path());
  // Directory iteration has no set order; sorting keeps the result the same from run to run.
  std::sort(folders.begin(), folders.end());

  std::vector<BatteryWear> batteries;
  for (const auto& folder : folders) {
    if (ReadFirstLine(folder / "type") != "Battery") continue;
    // A missing scope file compares unequal to "Device", so a battery that states no scope is
    // kept.
    if (ReadFirstLine(folder / "scope") == "Device") continue;
    BatteryWear battery;
    battery.name = folder.filename().string();
    battery.manufacturer = ReadFirstLine(folder / "manufacturer");
    battery.model = ReadFirstLine(folder / "model_name");
    battery.serialNumber = ReadFirstLine(folder / "serial_number");
    const auto microvolts = Number(folder / "voltage_min_design");
    battery.designCapacityMilliwattHours =
        Capacity(folder, "energy_full_design", "charge_full_design", microvolts);
    battery.fullChargeCapacityMilliwattHours =
        Capacity(folder, "energy_full", "charge_full", microvolts);
    // Zero cycles is kept, unlike a zero capacity; a count above 4,294,967,295 stays unset, since
    // the cast would wrap it.
    if (const auto cycles = Number(folder / "cycle_count"); cycles && *cycles <= UINT32_MAX) {
      battery.cycleCount = static_cast<uint32_t>(*cycles);
    }
    batteries.push_back(std::move(battery));
  }
  return batteries;
}

}  // namespace brask::machine::os_linux
