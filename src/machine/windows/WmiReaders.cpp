#include "machine/windows/WmiReaders.h"

namespace brask::machine::os_windows {

SourceReaders WmiReaders(std::chrono::milliseconds boundPerSource) {
  const auto bound = boundPerSource;
  return {[bound](Causes&) { return ReadComputer(bound); },
          [bound](Causes&) { return ReadOperatingSystem(bound); },
          [bound](Causes&) { return ReadDisks(bound); },
          [bound](Causes&) { return ReadNetworkAdapters(bound); }};
}

}  // namespace brask::machine::os_windows
