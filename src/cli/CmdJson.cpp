// brask json: the machine-readable inventory, one JSON document (UTF-8).
#include "cli/Commands.h"
#include "inventory/InventoryDocument.h"
#include "machine/ReadMachineFacts.h"
#include "platform/Com.h"

namespace brask::cli {

std::string RunJson(const Options& options, std::string& warnings) {
  if (!options.positional.empty()) throw UsageError("json takes no file name; use --from");
  const auto reader = OpenReader(options, warnings);
  // A table from a file says nothing about this machine's adapters or facts.
  app::GraphicsLineSource graphicsLine;
  inventory::AdapterSource adapters;
  std::optional<machine::MachineFacts> machine;
  if (!options.from) {
    machine = [] {
      const platform::ComScope com;
      return machine::ReadMachineFacts();
    }();
    graphicsLine = &graphics::GraphicsCardLine;
    adapters = [] {
      const platform::ComScope com;
      return graphics::GraphicsAdapterList();
    };
  }
  return inventory::InventoryJson(
      *reader, graphicsLine, adapters,
      options.compact ? inventory::Layout::Compact : inventory::Layout::Pretty, machine);
}

}  // namespace brask::cli
