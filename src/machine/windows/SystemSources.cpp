// This machine's facts on Windows: WMI's classes, each source within its bound.
#include "machine/ReadMachineFacts.h"
#include "machine/windows/WmiReaders.h"

namespace brask::machine {

FactsReading ReadMachineFacts() {
  return ReadSources(os_windows::WmiReaders());
}

}  // namespace brask::machine
