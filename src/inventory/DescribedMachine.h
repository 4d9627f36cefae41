#pragma once
// The machine a document describes, built one way for every command and for the window's
// delivery: the firmware table, and for the machine the program runs on its graphics adapters
// and the system's facts.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "inventory/MachineInventory.h"
#include "platform/Wmi.h"

namespace brask::inventory {

// The running machine around `reader`: its graphics adapters (an empty list when their query
// fails, as in the window) and the system's facts. Each source that fails adds one line to
// `warnings`, naming it and the cause ("graphics adapters: …", "network adapters: …"). The
// adapters' query gets its rows within `bound`.
MachineInventory ThisMachine(const smbios::TSmbiosReader& reader,
                             std::vector<std::string>& warnings,
                             std::chrono::milliseconds bound = platform::kWmiRowTimeout);

// The machine a document describes: this one (ThisMachine) or, without `thisMachine` (a table
// read from a file), the table alone; named `name` where given.
MachineInventory DescribedMachine(const smbios::TSmbiosReader& reader, bool thisMachine,
                                  std::optional<std::string> name,
                                  std::vector<std::string>& warnings,
                                  std::chrono::milliseconds bound = platform::kWmiRowTimeout);

}  // namespace brask::inventory
