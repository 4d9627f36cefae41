/*
 * Reads the running machine into one inventory and builds the callback that runs once a label file
 * is saved. The callback asks for the settings first and ends early with an empty send when they
 * ask for nothing; otherwise it reads the machine afresh, writes the files and returns the send as
 * a job for the caller to run.
 */
#include "delivery/MachineDelivery.h"

#include "delivery/InventoryDelivery.h"
#include "machine/ReadMachineFacts.h"
#include "platform/Com.h"

namespace brask::delivery {

inventory::MachineInventory ThisMachine(const smbios::TSmbiosReader& reader) {
  // Opened before the facts and adapters are read: the WMI query behind the adapters needs COM
  // initialised by its caller.
  const platform::ComScope com;
  inventory::MachineInventory machine{reader, std::nullopt, machine::ReadMachineFacts(),
                                      std::nullopt};
  try {
    machine.adapters = graphics::GraphicsAdapterList();
  } catch (const std::exception&) {
    machine.adapters.emplace();
  }
  return machine;
}

app::SaveDelivery WindowDelivery(SettingsSource settings,
                                 std::optional<inventory::OcsDeliveryOptions> options) {
  return [settings = std::move(settings),
          options = std::move(options)](const std::filesystem::path& labelFile) {
    const std::optional<app::InventorySettings> asked = settings();
    if (!asked || !asked->AsksForAnything()) return app::InventorySend{};
    const smbios::TSmbiosReader reader(true);
    WrittenInventory written = WriteInventoryFiles(
        *asked, labelFile, ThisMachine(reader), options ? *options : SendOptionsFromEnvironment());
    if (!written.send) return app::InventorySend{};
    return app::InventorySend([job = std::move(*written.send)] { return Send(job).failure; });
  };
}

}  // namespace brask::delivery
