#include <algorithm>
#include <cstdio>

#include "base/Error.h"
#include "base/Utf.h"
#include "cli/Commands.h"
#include "smbios/DumpFile.h"
#include "smbios/StructureTypeNames.h"

namespace brask::cli {

namespace {

// The widest type name, so that the length and handle columns stay aligned.
int TypeNameWidth() {
  size_t width = 0;
  for (int type = 0; type < 256; ++type)
    width = std::max(width, smbios::StructureTypeName(static_cast<uint8_t>(type)).size());
  return static_cast<int>(width);
}

}  // namespace

std::string RunStructures(const Options& options, std::string& warnings) {
  if (!options.positional.empty()) throw UsageError("structures takes no file name; use --from");
  const auto reader = OpenReader(options, warnings);
  std::string out = "SMBIOS " + base::Utf16ToUtf8(reader->SmbiosVersion()) + ", " +
                    std::to_string(reader->RawData().Length) + " bytes, " +
                    std::to_string(reader->SMBiosTablesList().size()) + " structures\n";
  const int width = TypeNameWidth();
  char line[160];
  std::snprintf(line, sizeof line, "position  %-*s  length  handle\n", width + 6, "type");
  out += line;
  for (const auto& e : reader->SMBiosTablesList()) {
    const std::string name(smbios::StructureTypeName(e.Header.TableType));
    std::snprintf(line, sizeof line, "%8d  %4u  %-*s  %6u  0x%04X\n", e.index, e.Header.TableType,
                  width, name.c_str(), e.Header.Length, e.Header.Handle);
    out += line;
  }
  return out;
}

std::string RunDump(const Options& options, std::string& /*warnings*/) {
  if (options.positional.size() != 1) throw UsageError("dump takes one file name");
  if (options.from) throw UsageError("dump saves this machine's table; it takes no --from");
  const smbios::TSmbiosReader reader(true);
  // Nothing is written, not even an empty file, so that a caller never takes it for a table.
  if (reader.RawData().SMBIOSTableData.empty())
    throw base::Error(NoTableMessage() + ": nothing saved");
  if (options.positional[0] == "-") {
    // For a caller that reads the table through a pipe (the window's privileged read).
    const auto bytes = smbios::SerializeDump(reader.RawData());
    return std::string(bytes.begin(), bytes.end());
  }
  reader.SaveToFile(PathArgument(options.positional[0]));
  return options.positional[0] + ": " + std::to_string(reader.RawData().Length) +
         " bytes, SMBIOS " + base::Utf16ToUtf8(reader.SmbiosVersion()) + "\n";
}

}  // namespace brask::cli
