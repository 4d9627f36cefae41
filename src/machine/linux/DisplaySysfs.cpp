/*
 * Walks the kernel's display outputs in name order and decodes the EDID of each connected one.
 * Failures are kept per output: an EDID that cannot be read or parsed becomes a warning, and the
 * loop goes on to the next. Only a class folder that exists but cannot be opened ends the whole
 * reading with an error.
 */
#include "machine/linux/DisplaySysfs.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "base/Error.h"
#include "machine/Edid.h"
#include "platform/linux/SmallFile.h"

namespace brask::machine::os_linux {
namespace {

// The whole edid file. Its size is not asked first: sysfs gives 0 for it.
std::optional<std::vector<uint8_t>> ReadEdid(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // The stream buffer iterators take the bytes raw; formatted reading would skip those that look
  // like whitespace.
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

DisplayReadout ReadDisplays(const std::filesystem::path& sys) {
  const auto classFolder = sys / "class/drm";
  std::error_code error;
  std::filesystem::directory_iterator entries(classFolder, error);
  if (error == std::errc::no_such_file_or_directory) return {};
  if (error) throw base::Error(classFolder.string() + ": " + error.message());

  std::vector<std::filesystem::path> outputs;
  for (const auto& entry : entries) outputs.push_back(entry.path());
  std::sort(outputs.begin(), outputs.end());

  DisplayReadout readout;
  for (const auto& output : outputs) {
    // Entries without a status file, such as the card's own folder, give no value here and are
    // passed over too.
    if (platform::os_linux::ReadFirstLine(output / "status") != "connected") continue;
    const auto file = output / "edid";
    const auto edid = ReadEdid(file);
    if (!edid) {
      readout.warnings.push_back(file.string() + ": could not be read");
      continue;
    }
    if (edid->empty()) continue;  // connected without an EDID (some projectors, KVM switches)
    try {
      DisplayFacts display = ParseEdid(*edid, file.string());
      // The connector is the folder's name, such as card0-HDMI-A-1.
      display.connector = output.filename().string();
      readout.displays.push_back(std::move(display));
    } catch (const base::Error& fault) {
      readout.warnings.push_back(fault.what());
    }
  }
  return readout;
}

}  // namespace brask::machine::os_linux
