#pragma once
// Everything an inventory document says about one machine: its firmware table, and for the
// machine the program runs on also its graphics adapters and the system's facts (computer,
// operating system, disks, network adapters). A table read from a file has neither.
#include <optional>
#include <string>
#include <vector>

#include "graphics/GraphicsAdapters.h"
#include "machine/MachineFacts.h"
#include "smbios/uSmbiosReader.h"

namespace brask::inventory {

struct MachineInventory {
  const smbios::TSmbiosReader& reader;
  std::optional<std::vector<graphics::GraphicsAdapterInfo>> adapters;
  std::optional<machine::MachineFacts> facts;
  // The computer's name the user gave (`--name`); it wins over the system's host name, which a
  // live USB system makes up.
  std::optional<std::string> name;
};

}  // namespace brask::inventory
