/*
 * Turns a saved label file into a delivery: settings are read first, then the machine, then
 * inventory files are written, and the send comes last. Each stage runs only if the one before
 * left something to do. Exceptions from these stages become the failure text of the result, so a
 * caller checks that instead of catching.
 */
#include "delivery/LabelDelivery.h"

#include "delivery/InventoryDelivery.h"
#include "inventory/DescribedMachine.h"
#include "platform/Com.h"

namespace brask::delivery {

Delivered DeliverAfterLabel(const std::filesystem::path& labelFile, const SettingsSource& settings,
                            const SavedMachine& machine,
                            const inventory::OcsDeliveryOptions& options,
                            const std::function<void()>& sending) {
  Delivered done;
  try {
    const std::optional<InventorySettings> asked = settings();
    if (!asked || !asked->AsksForAnything()) return done;
    const WrittenInventory written =
        WriteInventoryFiles(*asked, labelFile,
                            inventory::DescribedMachine(machine.table(), machine.thisMachine,
                                                        machine.name, done.warnings, machine.bound),
                            options);
    // Stored before the send, so the list of files survives a send that fails.
    done.files = written.files;
    if (!written.send) return done;
    if (sending) sending();
    SendOutcome sent = Send(*written.send);
    if (!sent.warning.empty()) done.warnings.push_back(std::move(sent.warning));
    done.taken = std::move(sent.taken);
    done.failure = std::move(sent.failure);
  } catch (const std::exception& e) {
    // Only the failure is set: warnings gathered before the exception stay in the result.
    done.failure = e.what();
  }
  return done;
}

bool AsksForDiskLine(const SettingsSource& settings, std::string* fault) {
  try {
    const std::optional<InventorySettings> read = settings();
    // Missing settings count as no and leave `fault` untouched.
    return read && read->diskLine;
  } catch (const std::exception& e) {
    if (fault) *fault = e.what();
    return false;
  }
}

Delivered DeliverThisMachine(const std::filesystem::path& labelFile, const DeliverySources& sources,
                             const std::function<void()>& sending) {
  try {
    // The worker's own thread: COM for the table's and the facts' WMI queries.
    const platform::ComScope com;
    // Declared after `com`, so it is destroyed while COM is still up, and outside the lambda, so
    // the returned reference stays valid and later calls reuse the same reader.
    std::optional<smbios::TSmbiosReader> reader;
    const SavedMachine machine{[&]() -> const smbios::TSmbiosReader& {
                                 if (!reader) reader.emplace(true);
                                 return *reader;
                               },
                               true, std::nullopt, sources.bound};
    return DeliverAfterLabel(labelFile, sources.settings, machine,
                             sources.options ? *sources.options : SendOptionsFromEnvironment(),
                             sending);
  } catch (const std::exception& e) {
    // Reached by what throws outside DeliverAfterLabel's own try, such as setting up COM or
    // building the options argument.
    Delivered failed;
    failed.failure = e.what();
    return failed;
  }
}

}  // namespace brask::delivery
