/*
 * Sets up the folders and machine name that the Linux readers work on, and binds them to the
 * readers as a set of callbacks. Nothing is read from the folders until a callback is run.
 */
#include "machine/linux/LinuxSystem.h"

#include <sys/utsname.h>

#include "machine/linux/BatterySysfs.h"
#include "machine/linux/DiskHealthDevices.h"
#include "machine/linux/DisplaySysfs.h"
#include "machine/linux/FirmwareSecuritySysfs.h"

namespace brask::machine::os_linux {

LinuxSystem LinuxSystem::Below(const std::filesystem::path& root, std::string machine) {
  // Matched to the members by position: two paths swapped here would still compile.
  return {root / "sys",         root / "proc", root / "etc",
          root / "usr" / "lib", root / "dev",  std::move(machine)};
}

LinuxSystem LinuxSystem::Running() {
  LinuxSystem system;
  struct utsname names {};
  // When uname fails the machine stays empty, which ReadOperatingSystem takes as unknown.
  if (::uname(&names) == 0) system.machine = names.machine;
  return system;
}

SourceReaders LinuxReaders(const LinuxSystem& system) {
  // Each callback holds its own copy of the system, so the set may outlive the argument, such as
  // the temporary from Running().
  return {[system](Causes& causes) { return ReadComputer(system, causes); },
          [system](Causes& causes) { return ReadOperatingSystem(system, causes); },
          [system](Causes& causes) { return ReadDisks(system, causes); },
          [system](Causes& causes) { return ReadNetworkAdapters(system, causes); },
          [system](const std::vector<DiskFacts>& disks, Causes&) {
            return ReadAllDiskHealth(disks, system.dev, kDiskHealthBound);
          },
          [system](Causes&) { return ReadBatteries(system.sys); },
          [system](Causes&) { return ReadDisplays(system.sys); },
          [system](Causes&) { return ReadFirmwareSecurity(system.sys, system.dev); }};
}

}  // namespace brask::machine::os_linux
