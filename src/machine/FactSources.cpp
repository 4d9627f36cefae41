/*
 * Reads the sources one by one into a single FactsReading, turning a std::exception from a reader
 * into a warning so that the rest are still read. Disk health must come after disks, because its
 * reader is handed the disks just stored in the facts. Readouts with their own warnings go into
 * locals first, and only their facts are moved on.
 */
#include "machine/FactSources.h"

#include <exception>
#include <functional>
#include <string_view>

namespace brask::machine {

namespace {

// The part is assigned only once the reader has returned, so a throw leaves it as it was. Causes
// noted before the throw are kept, ahead of the exception's own text.
template <typename Part, typename Reader>
void ReadSource(std::string_view name, const Reader& read, Part& part,
                std::vector<std::string>& warnings) {
  if (!read) return;
  Causes causes;
  try {
    part = read(causes);
  } catch (const std::exception& e) {
    causes.emplace_back(e.what());
  }
  for (const std::string& cause : causes) warnings.push_back(std::string(name) + ": " + cause);
}

// A reader whose readout carries its own warnings: they become the source's causes.
template <typename Readout>
std::function<Readout(Causes&)> WarningsAsCauses(const std::function<Readout(Causes&)>& read) {
  // An unset reader must stay unset: wrapped in the lambda it would look set, and calling it would
  // end as a warning.
  if (!read) return {};
  // Holds the reader by reference, so the wrapper must not outlive it.
  return [&read](Causes& causes) {
    Readout readout = read(causes);
    causes.insert(causes.end(), readout.warnings.begin(), readout.warnings.end());
    readout.warnings.clear();
    return readout;
  };
}

}  // namespace

FactsReading ReadSources(const SourceReaders& readers) {
  FactsReading reading;
  MachineFacts& facts = reading.facts;
  ReadSource("computer", readers.computer, facts.computer, reading.warnings);
  ReadSource("operating system", readers.operatingSystem, facts.operatingSystem, reading.warnings);
  ReadSource("disks", readers.disks, facts.disks, reading.warnings);
  ReadSource("network adapters", readers.networkAdapters, facts.networkAdapters, reading.warnings);

  DiskHealthReadout health;
  std::function<DiskHealthReadout(Causes&)> readHealth;
  if (readers.diskHealth)
    readHealth = [&](Causes& causes) { return readers.diskHealth(facts.disks, causes); };
  ReadSource("disk health", WarningsAsCauses(readHealth), health, reading.warnings);
  facts.diskHealth = std::move(health.disks);
  facts.diskHealthNeedsAdministrator = health.needsAdministrator;
  ReadSource("batteries", readers.batteries, facts.batteries, reading.warnings);
  DisplayReadout displays;
  ReadSource("displays", WarningsAsCauses(readers.displays), displays, reading.warnings);
  facts.displays = std::move(displays.displays);
  FirmwareSecurityReadout firmware;
  ReadSource("firmware security", WarningsAsCauses(readers.firmwareSecurity), firmware,
             reading.warnings);
  // Whatever part of it was read: a TPM that did not answer leaves the boot mode known.
  if (firmware.facts.bootMode || firmware.facts.secureBoot || firmware.facts.tpm) {
    facts.firmwareSecurity = firmware.facts;
  }
  return reading;
}

}  // namespace brask::machine
