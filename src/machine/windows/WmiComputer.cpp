/*
 * Runs one query for the computer's identity and fills a single ComputerFacts inside the row
 * callback. Two fallbacks cover properties that come back empty, and the domain flag decides which
 * of domain and workgroup is filled.
 */
#include "machine/windows/WmiProperties.h"
#include "machine/windows/WmiReaders.h"

namespace brask::machine::os_windows {

using platform::WmiObject;

std::optional<ComputerFacts> ReadComputer(std::chrono::milliseconds bound) {
  std::optional<ComputerFacts> computer;
  platform::ForEachWmiObject(*platform::CreateWmiLocator(), u"root\\CIMV2",
                             u"SELECT * FROM Win32_ComputerSystem", bound,
                             [&](const WmiObject& system) {
                               // The facts come into being only with a row, so a query without
                               // rows returns none. A further row would start afresh and replace
                               // the earlier one.
                               computer.emplace();
                               computer->hostName = Text(system, u"DNSHostName");
                               if (!computer->hostName) computer->hostName = Text(system, u"Name");
                               // Outside a domain, Windows gives the workgroup's name in Domain as
                               // well.
                               const auto partOfDomain = Flag(system, u"PartOfDomain");
                               // Flag gives none for a missing property. Neither comparison holds
                               // then, and domain and workgroup both stay unset.
                               if (partOfDomain == true) {
                                 computer->domain = Text(system, u"Domain");
                               } else if (partOfDomain == false) {
                                 computer->workgroup = Text(system, u"Workgroup");
                                 if (!computer->workgroup)
                                   computer->workgroup = Text(system, u"Domain");
                               }
                             });
  return computer;
}

}  // namespace brask::machine::os_windows
