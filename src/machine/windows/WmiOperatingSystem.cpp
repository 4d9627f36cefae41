/*
 * Reads the operating system's name, version, build number and architecture with one query, each
 * as trimmed text that may be none.
 */
#include "machine/windows/WmiProperties.h"
#include "machine/windows/WmiReaders.h"

namespace brask::machine::os_windows {

using platform::WmiObject;

std::optional<OperatingSystemFacts> ReadOperatingSystem(std::chrono::milliseconds bound) {
  std::optional<OperatingSystemFacts> os;
  platform::ForEachWmiObject(*platform::CreateWmiLocator(), u"root\\CIMV2",
                             u"SELECT * FROM Win32_OperatingSystem", bound,
                             [&](const WmiObject& system) {
                               // Emplaced per row: no row leaves the result none, and a later row
                               // would replace an earlier one whole.
                               os.emplace();
                               os->name = Text(system, u"Caption");
                               os->version = Text(system, u"Version");
                               os->buildNumber = Text(system, u"BuildNumber");
                               os->architecture = Text(system, u"OSArchitecture");
                             });
  return os;
}

}  // namespace brask::machine::os_windows
