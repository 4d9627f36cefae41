// brask json: the machine-readable inventory, one JSON document (UTF-8).
#include "cli/Commands.h"
#include "inventory/InventoryDocument.h"

namespace brask::cli {

std::string RunJson(const Options& options, std::string& warnings) {
  if (!options.positional.empty()) throw UsageError("json takes no file name; use --from");
  const auto reader = OpenReader(options, warnings);
  // The machine as every document has it; a table from a file says nothing about this
  // machine's adapters or facts.
  const inventory::MachineInventory machine = InventoryMachine(options, *reader, warnings);
  label::GraphicsLineSource graphicsLine;
  inventory::AdapterSource adapters;
  if (!options.from) graphicsLine = &graphics::GraphicsCardLine;
  if (machine.adapters) adapters = [&machine] { return *machine.adapters; };
  return inventory::InventoryJson(
      *reader, graphicsLine, adapters,
      options.compact ? inventory::Layout::Compact : inventory::Layout::Pretty, machine.facts);
}

}  // namespace brask::cli
