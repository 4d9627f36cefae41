#pragma once
// The machine a document describes, built one way for every command and for the window, and
// the delivery the window's button runs after it has saved the label file.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/BraskSerwisKod.h"
#include "delivery/LabelDelivery.h"
#include "inventory/MachineInventory.h"
#include "inventory/OcsDelivery.h"
#include "platform/Wmi.h"

namespace brask::delivery {

// The running machine around `reader`: its graphics adapters (an empty list when their query
// fails, as in the window) and the system's facts. Each source that fails adds one line to
// `warnings`, naming it and the cause ("graphics adapters: …", "network adapters: …"). The
// adapters' query gets its rows within `bound`.
inventory::MachineInventory ThisMachine(const smbios::TSmbiosReader& reader,
                                        std::vector<std::string>& warnings,
                                        std::chrono::milliseconds bound = platform::kWmiRowTimeout);

// The machine a document describes: this one (ThisMachine) or, without `thisMachine` (a table
// read from a file), the table alone; named `name` where given.
inventory::MachineInventory DescribedMachine(
    const smbios::TSmbiosReader& reader, bool thisMachine, std::optional<std::string> name,
    std::vector<std::string>& warnings, std::chrono::milliseconds bound = platform::kWmiRowTimeout);

// The window's delivery after a saved label, on the window's worker thread: DeliverAfterLabel
// for this machine, its table read only when the settings ask for anything. `options` are the
// send's, by default SendOptionsFromEnvironment at each save; `bound` each WMI source's.
app::SaveDelivery WindowDelivery(
    SettingsSource settings = &app::ReadProgramSettings,
    std::optional<inventory::OcsDeliveryOptions> options = std::nullopt,
    std::chrono::milliseconds bound = platform::kWmiRowTimeout);

}  // namespace brask::delivery
