// brask inventory: the document an inventory server takes, GLPI's JSON or OCS Inventory NG's XML.
#include "cli/Commands.h"
#include "inventory/GlpiInventory.h"
#include "inventory/OcsInventory.h"
#include "platform/Com.h"

namespace brask::cli {

std::string RunInventory(const Options& options, std::string& warnings) {
  if (!options.positional.empty()) throw UsageError("inventory takes no file name; use --from");
  if (!options.format) throw UsageError("inventory needs --format glpi or --format ocs");
  if (*options.format != "glpi" && *options.format != "ocs")
    throw UsageError("--format takes glpi or ocs, not \"" + *options.format + "\"");
  const auto reader = OpenReader(options, warnings);
  const inventory::MachineInventory machine{*reader, InventoryAdapters(options), std::nullopt,
                                            options.name};
  return *options.format == "glpi" ? inventory::GlpiInventoryJson(machine)
                                   : inventory::OcsInventoryXml(machine);
}

std::optional<std::vector<graphics::GraphicsAdapterInfo>> InventoryAdapters(
    const Options& options) {
  if (options.from) return std::nullopt;
  // This machine: its graphics adapters too, an empty list when the query fails, as in the
  // window. The system's facts (disks, network adapters, operating system) are not read yet.
  try {
    const platform::ComScope com;
    return graphics::GraphicsAdapterList();
  } catch (const std::exception&) {
    return std::vector<graphics::GraphicsAdapterInfo>{};
  }
}

}  // namespace brask::cli
