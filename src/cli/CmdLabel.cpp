#include <vector>

#include "base/Utf.h"
#include "cli/Commands.h"
#include "delivery/InventoryDelivery.h"
#include "delivery/InventorySettings.h"
#include "delivery/LabelDelivery.h"
#include "graphics/GraphicsAdapters.h"
#include "label/DiskLine.h"
#include "label/LabelFile.h"
#include "label/LabelLines.h"
#include "machine/ReadMachineFacts.h"

namespace brask::cli {

namespace {

// The label lines as the window fills them at start, and the main disk's line where the
// settings ask for it (a table from a file says nothing of disks: then only the line's start).
std::vector<std::u16string> LinesFor(const Options& options, const smbios::TSmbiosReader& reader,
                                     bool diskLine, std::string& warnings) {
  std::vector<std::u16string> lines = label::LabelLines(
      reader, options.from ? label::GraphicsLineSource{} : &graphics::GraphicsCardLine);
  if (!diskLine) return lines;
  if (options.from) {
    lines.emplace_back(label::kDiskLineStart);
    return lines;
  }
  const machine::FactsReading disks = machine::ReadMachineDisks();
  for (const std::string& warning : disks.warnings) warnings += "brask: warning: " + warning + "\n";
  lines.push_back(label::DiskLine(disks.facts.disks));
  return lines;
}

std::unique_ptr<smbios::TSmbiosReader> ReaderFor(const Options& options, const char* command,
                                                 std::string& warnings) {
  if (!options.positional.empty())
    throw UsageError(std::string(command) + " takes no file name; use --from");
  return OpenReader(options, warnings);
}

}  // namespace

std::string RunLabel(const Options& options, std::string& warnings) {
  const auto reader = ReaderFor(options, "label", warnings);
  std::string fault;
  const bool diskLine = delivery::AsksForDiskLine(&delivery::ReadProgramSettings, &fault);
  if (!fault.empty()) warnings += "brask: warning: " + fault + "\n";
  std::string out;
  for (const auto& line : LinesFor(options, *reader, diskLine, warnings))
    out += base::Utf16ToUtf8(line) + "\n";
  return out;
}

std::string RunSave(const Options& options, std::string& warnings) {
  const auto reader = ReaderFor(options, "save", warnings);
  // The save of the window's button: the label file first, then what the settings ask for.
  // Settings that cannot be read give the three lines; the delivery then says why.
  const bool diskLine = delivery::AsksForDiskLine(&delivery::ReadProgramSettings);
  const std::u16string path = label::SaveLabelFile(label::LabelFolder(), label::LocalTimeNow(),
                                                   LinesFor(options, *reader, diskLine, warnings));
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
