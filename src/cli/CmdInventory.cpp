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
  inventory::MachineInventory machine{*reader, std::nullopt, std::nullopt, options.name};
  if (!options.from) {
    // This machine: its graphics adapters too, an empty list when the query fails, as in the
    // window. The system's facts (disks, network adapters, operating system) are not read yet.
    try {
      const platform::ComScope com;
      machine.adapters = graphics::GraphicsAdapterList();
    } catch (const std::exception&) {
      machine.adapters.emplace();
    }
  }
  return *options.format == "glpi" ? inventory::GlpiInventoryJson(machine)
                                   : inventory::OcsInventoryXml(machine);
}

}  // namespace brask::cli
