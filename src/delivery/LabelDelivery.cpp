#include "delivery/LabelDelivery.h"

#include "delivery/InventoryDelivery.h"
#include "delivery/MachineDelivery.h"

namespace brask::delivery {

Delivered DeliverAfterLabel(const std::filesystem::path& labelFile, const SettingsSource& settings,
                            const SavedMachine& machine,
                            const inventory::OcsDeliveryOptions& options,
                            const std::function<void()>& sending) {
  Delivered done;
  try {
    const std::optional<app::InventorySettings> asked = settings();
    if (!asked || !asked->AsksForAnything()) return done;
    const WrittenInventory written =
        WriteInventoryFiles(*asked, labelFile,
                            DescribedMachine(machine.table(), machine.thisMachine, machine.name,
                                             done.warnings, machine.bound),
                            options);
    done.files = written.files;
    if (!written.send) return done;
    if (sending) sending();
    SendOutcome sent = Send(*written.send);
    if (!sent.warning.empty()) done.warnings.push_back(std::move(sent.warning));
    done.taken = std::move(sent.taken);
    done.failure = std::move(sent.failure);
  } catch (const std::exception& e) {
    done.failure = e.what();
  }
  return done;
}

}  // namespace brask::delivery
