#pragma once
// The delivery of the running machine: its inventory read around its firmware table, and the
// delivery the window's button runs after it has saved the label file.
#include <functional>
#include <optional>

#include "app/BraskSerwisKod.h"
#include "app/InventorySettings.h"
#include "inventory/MachineInventory.h"
#include "inventory/OcsDelivery.h"

namespace brask::delivery {

// The running machine around `reader`: its graphics adapters (an empty list when their query
// fails, as in the window) and the system's facts.
inventory::MachineInventory ThisMachine(const smbios::TSmbiosReader& reader);

// Where the settings come from: ReadProgramSettings for the program.
using SettingsSource = std::function<std::optional<app::InventorySettings>()>;

// The window's delivery after a saved label: reads the settings (their error is its error), and
// when they ask for anything reads this machine, writes the inventory files and hands back the
// send. `options` are the send's; by default SendOptionsFromEnvironment at each save.
app::SaveDelivery WindowDelivery(
    SettingsSource settings = &app::ReadProgramSettings,
    std::optional<inventory::OcsDeliveryOptions> options = std::nullopt);

}  // namespace brask::delivery
