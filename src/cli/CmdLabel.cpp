#include <vector>

#include "app/InventorySettings.h"
#include "app/LabelFile.h"
#include "app/LabelLines.h"
#include "base/Utf.h"
#include "cli/Commands.h"
#include "delivery/InventoryDelivery.h"
#include "delivery/MachineDelivery.h"
#include "graphics/GraphicsAdapters.h"

namespace brask::cli {

namespace {

// The three label lines as the window fills them at start.
std::vector<std::u16string> LinesFor(const Options& options, const smbios::TSmbiosReader& reader) {
  return app::LabelLines(reader,
                         options.from ? app::GraphicsLineSource{} : &graphics::GraphicsCardLine);
}

std::unique_ptr<smbios::TSmbiosReader> ReaderFor(const Options& options, const char* command,
                                                 std::string& warnings) {
  if (!options.positional.empty())
    throw UsageError(std::string(command) + " takes no file name; use --from");
  return OpenReader(options, warnings);
}

// What the settings ask for after the label file `labelFile`, added to `out` line by line: the
// inventory files written, then the server's answer. The machine is the table of --from alone,
// or this machine with its adapters and facts.
void Deliver(const Options& options, const smbios::TSmbiosReader& reader,
             const std::filesystem::path& labelFile, std::string& out, std::string& warnings) {
  const auto settings = app::ReadProgramSettings();
  if (!settings || !settings->AsksForAnything()) return;
  const delivery::WrittenInventory written =
      delivery::WriteInventoryFiles(*settings, labelFile, InventoryMachine(options, reader),
                                    delivery::SendOptionsFromEnvironment());
  for (const auto& file : written.files) out += base::Utf16ToUtf8(file.u16string()) + "\n";
  if (!written.send) return;
  const delivery::SendOutcome outcome = delivery::Send(*written.send);
  if (!outcome.warning.empty()) warnings += "brask: warning: " + outcome.warning + "\n";
  if (outcome.taken) out += delivery::TakenLine(*outcome.taken) + "\n";
  if (!outcome.failure.empty()) throw FailedAfterOutput(out, outcome.failure);
}

}  // namespace

std::string RunLabel(const Options& options, std::string& warnings) {
  std::string out;
  for (const auto& line : LinesFor(options, *ReaderFor(options, "label", warnings)))
    out += base::Utf16ToUtf8(line) + "\n";
  return out;
}

std::string RunSave(const Options& options, std::string& warnings) {
  const auto reader = ReaderFor(options, "save", warnings);
  // The save of the window's button: the label file first, then what the settings ask for.
  const std::u16string path =
      app::SaveLabelFile(app::LabelFolder(), app::LocalTimeNow(), LinesFor(options, *reader));
  std::string out = base::Utf16ToUtf8(path) + "\n";
  try {
    Deliver(options, *reader, path, out, warnings);
  } catch (const FailedAfterOutput&) {
    throw;
  } catch (const std::exception& e) {
    throw FailedAfterOutput(out, e.what());
  }
  return out;
}

}  // namespace brask::cli
