// Every Windows user can read the SMBIOS table over WMI: there is nothing to elevate.
#include "platform/ElevatedTableDump.h"

namespace brask::platform {

void EnableElevatedTableDump(std::filesystem::path) {}

std::optional<std::vector<uint8_t>> ElevatedTableDump(size_t) {
  return std::nullopt;
}

}  // namespace brask::platform
