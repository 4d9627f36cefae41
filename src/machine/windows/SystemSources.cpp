// This machine's facts on Windows: WMI's classes, each source within its bound; the disks'
// health through the storage driver, the monitors' EDIDs from the registry, the firmware's
// security from the system's own calls.
#include "machine/ReadMachineFacts.h"
#include "machine/windows/BatteryWmi.h"
#include "machine/windows/DiskHealthWindows.h"
#include "machine/windows/DisplayWmi.h"
#include "machine/windows/FirmwareSecurityWindows.h"
#include "machine/windows/WmiReaders.h"

namespace brask::machine {

FactsReading ReadMachineFacts() {
  using namespace os_windows;
  SourceReaders readers = WmiReaders();
  // The drives as the storage driver numbers them, whatever WMI listed.
  readers.diskHealth = [](const std::vector<DiskFacts>&, Causes&) {
    return ReadAllDiskHealth(CreateWindowsStorageDrives(), kDiskHealthBound);
  };
  readers.batteries = [](Causes&) { return ReadBatteries(kSourceBound); };
  readers.displays = [](Causes&) {
    return ReadDisplays(*CreateWindowsMonitorEdids(), kSourceBound);
  };
  readers.firmwareSecurity = [](Causes&) {
    return ReadFirmwareSecurity(*CreateWindowsFirmwareSecuritySystem());
  };
  return ReadSources(readers);
}

FactsReading ReadMachineDisks() {
  SourceReaders disks;
  disks.disks = os_windows::WmiReaders().disks;
  return ReadSources(disks);
}

}  // namespace brask::machine
