// This machine's facts on Linux: the running system's files.
#include "machine/ReadMachineFacts.h"
#include "machine/linux/LinuxSystem.h"

namespace brask::machine {

FactsReading ReadMachineFacts() {
  return ReadSources(os_linux::LinuxReaders(os_linux::LinuxSystem::Running()));
}

FactsReading ReadMachineDisks() {
  SourceReaders disks;
  disks.disks = os_linux::LinuxReaders(os_linux::LinuxSystem::Running()).disks;
  return ReadSources(disks);
}

}  // namespace brask::machine
