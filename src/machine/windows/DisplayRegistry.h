#pragma once
// The EDIDs Windows keeps of its monitors in the registry, asked by the monitor's device
// instance id, answered as the registry answers.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brask::machine::os_windows {

struct RegistryBytes {
  long status = 0;  // RegQueryValueExW's: ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, ...
  std::vector<uint8_t> bytes;
};

class MonitorEdids {
 public:
  virtual ~MonitorEdids() = default;
  // HKLM\SYSTEM\CurrentControlSet\Enum\<instanceId>\Device Parameters, value EDID.
  virtual RegistryBytes Edid(std::u16string_view instanceId) = 0;
};

std::unique_ptr<MonitorEdids> CreateWindowsMonitorEdids();

}  // namespace brask::machine::os_windows
