#include "machine/linux/LinuxSystem.h"

#include <sys/utsname.h>

namespace brask::machine::os_linux {

LinuxSystem LinuxSystem::Below(const std::filesystem::path& root, std::string machine) {
  return {root / "sys", root / "proc", root / "etc", root / "usr" / "lib", std::move(machine)};
}

LinuxSystem LinuxSystem::Running() {
  LinuxSystem system;
  struct utsname names {};
  if (::uname(&names) == 0) system.machine = names.machine;
  return system;
}

SourceReaders LinuxReaders(const LinuxSystem& system) {
  return {[system](Causes& causes) { return ReadComputer(system, causes); },
          [system](Causes& causes) { return ReadOperatingSystem(system, causes); },
          [system](Causes& causes) { return ReadDisks(system, causes); },
          [system](Causes& causes) { return ReadNetworkAdapters(system, causes); }};
}

}  // namespace brask::machine::os_linux
