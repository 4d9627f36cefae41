#pragma once
// Malformed dump files and the outcome each must have: a clear error naming the file and the
// fault, or a defined reading (where the walk stops, which texts are empty, which links are
// absent). Plain data without a test framework, so the fuzz seed writer can use the files too.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "smbios/uSmbiosReader.h"

namespace brask::test {

using ReaderProbe = std::function<std::string(const smbios::TSmbiosReader&)>;

// Every member has a default, so rows name only what they need.
struct MalformedInput {
  std::string name{};
  std::vector<uint8_t> file{};  // the dump file's bytes
  // When set, the table comes over WMI instead: `file` is SMBiosData and this its Size.
  std::optional<int64_t> wmiSize{};

  // Refused files: the fault named in the message (the message also names the file).
  std::string error{};

  // Loaded files: the version text, where the walk records structures, and texts read back.
  std::string version{};
  std::vector<int32_t> positions{};
  std::vector<std::pair<ReaderProbe, std::string>> texts{};
  // The processor and memory lines of the label (UTF-8).
  std::string processorLine = "Nie wykryto.";
  std::string memoryLine = "Nie wykryto.";
  // Lines the report must hold, and lines it must not (UTF-8).
  std::vector<std::string> reportHas{};
  std::vector<std::string> reportLacks{};

  bool Refused() const { return !error.empty(); }
};

std::vector<MalformedInput> MalformedInputs();

// The 8-byte-header dump of a table: calling method 0, the version, DMI revision 0, Length.
std::vector<uint8_t> HeaderDump(const std::vector<uint8_t>& table, uint8_t major, uint8_t minor,
                                uint32_t length);
inline std::vector<uint8_t> HeaderDump(const std::vector<uint8_t>& table, uint8_t major,
                                       uint8_t minor) {
  return HeaderDump(table, major, minor, static_cast<uint32_t>(table.size()));
}

}  // namespace brask::test
