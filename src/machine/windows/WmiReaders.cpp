/*
 * Binds four WMI sources to one time bound. No query runs until a reader is called, and each call
 * starts with the full bound.
 */
#include "machine/windows/WmiReaders.h"

namespace brask::machine::os_windows {

SourceReaders WmiReaders(std::chrono::milliseconds boundPerSource) {
  const auto bound = boundPerSource;
  SourceReaders readers;
  readers.computer = [bound](Causes&) { return ReadComputer(bound); };
  readers.operatingSystem = [bound](Causes&) { return ReadOperatingSystem(bound); };
  readers.disks = [bound](Causes&) { return ReadDisks(bound); };
  readers.networkAdapters = [bound](Causes&) { return ReadNetworkAdapters(bound); };
  return readers;
}

}  // namespace brask::machine::os_windows
