#include <vector>

#include "base/Utf.h"
#include "cli/Commands.h"
#include "delivery/InventoryDelivery.h"
#include "delivery/InventorySettings.h"
#include "delivery/LabelDelivery.h"
#include "graphics/GraphicsAdapters.h"
#include "label/LabelFile.h"
#include "label/LabelLines.h"

namespace brask::cli {

namespace {

// The three label lines as the window fills them at start.
std::vector<std::u16string> LinesFor(const Options& options, const smbios::TSmbiosReader& reader) {
  return label::LabelLines(
      reader, options.from ? label::GraphicsLineSource{} : &graphics::GraphicsCardLine);
}

std::unique_ptr<smbios::TSmbiosReader> ReaderFor(const Options& options, const char* command,
                                                 std::string& warnings) {
  if (!options.positional.empty())
    throw UsageError(std::string(command) + " takes no file name; use --from");
  return OpenReader(options, warnings);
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
      label::SaveLabelFile(label::LabelFolder(), label::LocalTimeNow(), LinesFor(options, *reader));
  std::string out = base::Utf16ToUtf8(path) + "\n";
  const delivery::Delivered done = delivery::DeliverAfterLabel(
      path, &delivery::ReadProgramSettings,
      {[&]() -> const smbios::TSmbiosReader& { return *reader; }, !options.from, options.name},
      delivery::SendOptionsFromEnvironment());
  for (const std::string& warning : done.warnings) warnings += "brask: warning: " + warning + "\n";
  for (const auto& file : done.files) out += base::Utf16ToUtf8(file.u16string()) + "\n";
  if (done.taken) out += delivery::TakenLine(*done.taken) + "\n";
  if (!done.failure.empty()) throw FailedAfterOutput(out, done.failure);
  return out;
}

}  // namespace brask::cli
