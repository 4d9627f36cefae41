// brask inventory: the document an inventory server takes, GLPI's JSON or OCS Inventory NG's XML.
#include "cli/Commands.h"
#include "inventory/DescribedMachine.h"
#include "inventory/GlpiInventory.h"
#include "inventory/OcsInventory.h"

namespace brask::cli {

std::string RunInventory(const Options& options, std::string& warnings) {
  // Usage is checked in full before the table is opened, so a bad call throws UsageError without
  // reading the firmware or a file, and adds nothing to `warnings`.
  if (!options.positional.empty()) throw UsageError("inventory takes no file name; use --from");
  if (!options.format) throw UsageError("inventory needs --format glpi or --format ocs");
  if (*options.format != "glpi" && *options.format != "ocs")
    throw UsageError("--format takes glpi or ocs, not \"" + *options.format + "\"");
  const auto reader = OpenReader(options, warnings);
  const inventory::MachineInventory machine = InventoryMachine(options, *reader, warnings);
  // Whatever is not glpi is written as ocs here, which holds only because the check above lets
  // just those two through; a third format needs a branch of its own.
  return *options.format == "glpi" ? inventory::GlpiInventoryJson(machine)
                                   : inventory::OcsInventoryXml(machine);
}

inventory::MachineInventory InventoryMachine(const Options& options,
                                             const smbios::TSmbiosReader& reader,
                                             std::string& warnings) {
  std::vector<std::string> failed;
  inventory::MachineInventory machine =
      inventory::DescribedMachine(reader, !options.from, options.name, failed);
  // What lands in `failed` does not stop the document. Each entry becomes a whole line, since main
  // writes `warnings` to standard error as it stands.
  for (const std::string& warning : failed) warnings += "brask: warning: " + warning + "\n";
  return machine;
}

}  // namespace brask::cli
