#pragma once
// What a save delivers after its label file, the one way the window's button and `brask save`
// both go: the settings, then (only when they ask for anything) the machine, the inventory
// files beside the label file, and the send to the shop's server.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "delivery/InventorySettings.h"
#include "inventory/OcsDelivery.h"
#include "platform/Wmi.h"
#include "smbios/uSmbiosReader.h"

namespace brask::delivery {

// Where the settings come from: ReadProgramSettings for the programs.
using SettingsSource = std::function<std::optional<InventorySettings>()>;

// The machine the save describes.
struct SavedMachine {
  // The firmware table, opened when first asked for (the window's is read only for a
  // delivery).
  std::function<const smbios::TSmbiosReader&()> table;
  bool thisMachine = true;  // its graphics adapters and facts too; false: a table from a file
  std::optional<std::string> name;
  std::chrono::milliseconds bound = platform::kWmiRowTimeout;  // each WMI source's
};

struct Delivered {
  std::vector<std::filesystem::path> files;           // the inventory files written, as asked
  std::optional<inventory::OcsDeliveryResult> taken;  // the server's answer when it took it
  // The one message of what went wrong: the settings, a file, or the send (with where the OCS
  // document waits to be sent later); empty when nothing did.
  std::string failure;
  std::vector<std::string> warnings;  // one line per source of the machine that failed
};

// Never throws. `sending` is called just before the send starts, on the caller's thread.
Delivered DeliverAfterLabel(const std::filesystem::path& labelFile, const SettingsSource& settings,
                            const SavedMachine& machine,
                            const inventory::OcsDeliveryOptions& options,
                            const std::function<void()>& sending = {});

// Where the window's delivery takes what it needs: by default the program's settings file, the
// send's options from the environment at each save, and the usual bound of each WMI source.
// Tests give their own settings and shorter bounds.
struct DeliverySources {
  DeliverySources(SettingsSource settings = &ReadProgramSettings,
                  std::optional<inventory::OcsDeliveryOptions> options = std::nullopt,
                  std::chrono::milliseconds bound = platform::kWmiRowTimeout)
      : settings(std::move(settings)), options(std::move(options)), bound(bound) {}

  SettingsSource settings;
  std::optional<inventory::OcsDeliveryOptions> options;  // none: SendOptionsFromEnvironment()
  std::chrono::milliseconds bound;                       // each WMI source's
};

// Whether the settings ask for the label's disk line. Settings that cannot be read ask for none:
// `fault`, where given, gets why (a save's delivery names it after the label).
bool AsksForDiskLine(const SettingsSource& settings, std::string* fault = nullptr);

// The window's delivery after a saved label, on the window's worker thread: DeliverAfterLabel
// for the machine the program runs on, whose table is read (with COM on this thread) only when
// the settings ask for anything. Never throws.
Delivered DeliverThisMachine(const std::filesystem::path& labelFile, const DeliverySources& sources,
                             const std::function<void()>& sending = {});

}  // namespace brask::delivery
