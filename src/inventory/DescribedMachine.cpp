/*
 * Puts together a MachineInventory around the given reader. For the running machine, ThisMachine
 * first reads the system's facts and then the graphics adapters; DescribedMachine chooses between
 * that and the table alone, and sets the name last in either case.
 */
#include "inventory/DescribedMachine.h"

#include "machine/ReadMachineFacts.h"
#include "platform/Com.h"

namespace brask::inventory {

MachineInventory ThisMachine(const smbios::TSmbiosReader& reader,
                             std::vector<std::string>& warnings, std::chrono::milliseconds bound) {
  // Stays alive until the return, because the adapters' query needs COM initialised by its caller.
  const platform::ComScope com;
  machine::FactsReading facts = machine::ReadMachineFacts();
  MachineInventory machine{reader, std::nullopt, std::move(facts.facts), std::nullopt};
  try {
    machine.adapters = graphics::GraphicsAdapterList(bound);
  } catch (const std::exception& e) {
    // An empty list, not none: none is kept for a machine whose adapters were not asked for.
    machine.adapters.emplace();
    warnings.push_back(std::string("graphics adapters: ") + e.what());
  }
  warnings.insert(warnings.end(), facts.warnings.begin(), facts.warnings.end());
  return machine;
}

MachineInventory DescribedMachine(const smbios::TSmbiosReader& reader, bool thisMachine,
                                  std::optional<std::string> name,
                                  std::vector<std::string>& warnings,
                                  std::chrono::milliseconds bound) {
  MachineInventory machine =
      thisMachine ? ThisMachine(reader, warnings, bound)
                  : MachineInventory{reader, std::nullopt, std::nullopt, std::nullopt};
  machine.name = std::move(name);
  return machine;
}

}  // namespace brask::inventory
