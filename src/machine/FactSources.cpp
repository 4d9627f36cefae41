#include "machine/FactSources.h"

#include <exception>
#include <string_view>

namespace brask::machine {

namespace {

template <typename Part, typename Reader>
void ReadSource(std::string_view name, const Reader& read, Part& part,
                std::vector<std::string>& warnings) {
  Causes causes;
  try {
    part = read(causes);
  } catch (const std::exception& e) {
    causes.emplace_back(e.what());
  }
  for (const std::string& cause : causes) warnings.push_back(std::string(name) + ": " + cause);
}

}  // namespace

FactsReading ReadSources(const SourceReaders& readers) {
  FactsReading reading;
  MachineFacts& facts = reading.facts;
  ReadSource("computer", readers.computer, facts.computer, reading.warnings);
  ReadSource("operating system", readers.operatingSystem, facts.operatingSystem, reading.warnings);
  ReadSource("disks", readers.disks, facts.disks, reading.warnings);
  ReadSource("network adapters", readers.networkAdapters, facts.networkAdapters, reading.warnings);
  return reading;
}

}  // namespace brask::machine
