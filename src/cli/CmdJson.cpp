// brask json: the machine-readable inventory, one JSON document (UTF-8).
#include <sstream>

#include "cli/Commands.h"
#include "inventory/InventoryDocument.h"
#include "platform/Com.h"

namespace brask::cli {

void RunJson(const Options& options, std::ostream& out, std::ostream& warnings) {
  if (!options.positional.empty()) throw UsageError("json takes no file name; use --from");
  const auto reader = OpenReader(options, warnings);
  // A table from a file says nothing about this machine's adapters.
  app::GraphicsLineSource graphicsLine;
  inventory::AdapterSource adapters;
  if (!options.from) {
    graphicsLine = &graphics::GraphicsCardLine;
    adapters = [] {
      const platform::ComScope com;
      return graphics::GraphicsAdapterList();
    };
  }
  std::string text = inventory::InventoryJson(
      *reader, graphicsLine, adapters,
      options.compact ? inventory::Layout::Compact : inventory::Layout::Pretty);
  // A large document is handed over to a string stream whole, not copied into it as it grows.
  if (auto* buffer = dynamic_cast<std::ostringstream*>(&out); buffer && buffer->tellp() == 0)
    buffer->str(std::move(text));
  else
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace brask::cli
