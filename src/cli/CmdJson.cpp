// brask json: the machine-readable inventory, one JSON document (UTF-8).
#include "cli/Commands.h"
#include "inventory/InventoryDocument.h"
#include "platform/Com.h"

namespace brask::cli {

void RunJson(const Options& options, std::ostream& out) {
  if (!options.positional.empty()) throw UsageError("json takes no file name; use --from");
  const auto reader = OpenReader(options);
  // A table from a file says nothing about this machine's adapters.
  GraphicsLineSource graphicsLine;
  inventory::AdapterSource adapters;
  if (!options.from) {
    graphicsLine = &GraphicsLineOfThisMachine;
    adapters = [] {
      const platform::ComScope com;
      return GraphicsAdapterList();
    };
  }
  out << inventory::InventoryJson(
      *reader, graphicsLine, adapters,
      options.compact ? inventory::Layout::Compact : inventory::Layout::Pretty);
}

}  // namespace brask::cli
