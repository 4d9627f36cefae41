#include "delivery/MachineDelivery.h"

#include "delivery/InventoryDelivery.h"
#include "machine/ReadMachineFacts.h"
#include "platform/Com.h"

namespace brask::delivery {

inventory::MachineInventory ThisMachine(const smbios::TSmbiosReader& reader,
                                        std::vector<std::string>& warnings,
                                        std::chrono::milliseconds bound) {
  const platform::ComScope com;
  machine::FactsReading facts = machine::ReadMachineFacts();
  inventory::MachineInventory machine{reader, std::nullopt, std::move(facts.facts), std::nullopt};
  try {
    machine.adapters = graphics::GraphicsAdapterList(bound);
  } catch (const std::exception& e) {
    machine.adapters.emplace();
    warnings.push_back(std::string("graphics adapters: ") + e.what());
  }
  warnings.insert(warnings.end(), facts.warnings.begin(), facts.warnings.end());
  return machine;
}

inventory::MachineInventory DescribedMachine(const smbios::TSmbiosReader& reader, bool thisMachine,
                                             std::optional<std::string> name,
                                             std::vector<std::string>& warnings,
                                             std::chrono::milliseconds bound) {
  inventory::MachineInventory machine =
      thisMachine ? ThisMachine(reader, warnings, bound)
                  : inventory::MachineInventory{reader, std::nullopt, std::nullopt, std::nullopt};
  machine.name = std::move(name);
  return machine;
}

app::SaveDelivery WindowDelivery(SettingsSource settings,
                                 std::optional<inventory::OcsDeliveryOptions> options,
                                 std::chrono::milliseconds bound) {
  return [settings = std::move(settings), options = std::move(options), bound](
             const std::filesystem::path& labelFile, const app::DeliveryProgress& progress) {
    // The worker's own thread: COM for the table's and the facts' WMI queries.
    const platform::ComScope com;
    std::optional<smbios::TSmbiosReader> reader;
    const SavedMachine machine{[&]() -> const smbios::TSmbiosReader& {
                                 if (!reader) reader.emplace(true);
                                 return *reader;
                               },
                               true, std::nullopt, bound};
    const Delivered done = DeliverAfterLabel(labelFile, settings, machine,
                                             options ? *options : SendOptionsFromEnvironment(),
                                             [&] { progress(app::DeliveryStep::Sending); });
    return app::DeliveryOutcome{done.warnings, done.failure};
  };
}

}  // namespace brask::delivery
