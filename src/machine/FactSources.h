#pragma once
// The sources of the machine's facts: each system gives one reader per source, and ReadSources
// reads them one after another, each under the name its warnings give. A new source is a
// member here, its part in MachineFacts, one line in ReadSources and one reader per system.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "machine/MachineFacts.h"

namespace brask::machine {

// What a reader could not read while it still gives the rest of its part, one cause each:
// "cannot read /etc/os-release: Is a directory".
using Causes = std::vector<std::string>;

// One system's readers. A reader that cannot read its source at all throws base::Error with the
// cause; its part then stays empty. The readouts' own warnings are that source's causes. A reader
// left unset is a source the caller does not read (a test of the others): its part stays empty,
// with no warning.
struct SourceReaders {
  std::function<std::optional<ComputerFacts>(Causes&)> computer;
  std::function<std::optional<OperatingSystemFacts>(Causes&)> operatingSystem;
  std::function<std::vector<DiskFacts>(Causes&)> disks;
  std::function<std::vector<NetworkAdapterFacts>(Causes&)> networkAdapters;
  // The health of the disks the disks source found.
  std::function<DiskHealthReadout(const std::vector<DiskFacts>& disks, Causes&)> diskHealth;
  std::function<std::vector<BatteryWear>(Causes&)> batteries;
  std::function<DisplayReadout(Causes&)> displays;
  std::function<FirmwareSecurityReadout(Causes&)> firmwareSecurity;
};

struct FactsReading {
  MachineFacts facts;
  // One line per cause, naming the source: "network adapters: cannot read /sys/class/net: Not a
  // directory".
  std::vector<std::string> warnings;
};

// Every source, in this order: "computer", "operating system", "disks", "network adapters",
// "disk health", "batteries", "displays", "firmware security". A source that fails costs only
// its own part.
FactsReading ReadSources(const SourceReaders& readers);

}  // namespace brask::machine
