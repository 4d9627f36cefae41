/*
 * Looks up a monitor's stored EDID in the registry by its device instance id and returns the
 * registry's status with the bytes, which are empty whenever the status is not ERROR_SUCCESS.
 */
#include <windows.h>

#include "machine/windows/DisplayRegistry.h"

namespace brask::machine::os_windows {
namespace {

class RegistryMonitorEdids : public MonitorEdids {
 public:
  RegistryBytes Edid(std::u16string_view instanceId) override {
    RegistryBytes answer;
    const std::wstring key = L"SYSTEM\\CurrentControlSet\\Enum\\" +
                             std::wstring(instanceId.begin(), instanceId.end()) +
                             L"\\Device Parameters";
    HKEY handle = nullptr;
    answer.status = RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0,
                                  KEY_QUERY_VALUE | KEY_WOW64_64KEY, &handle);
    if (answer.status != ERROR_SUCCESS) return answer;
    // An EDID of a base block and up to 255 extensions fits 32 KiB.
    answer.bytes.resize(32768);
    // `size` goes in as the room and comes back as the value's length; 256 blocks of 128 bytes are
    // exactly 32768.
    DWORD type = 0, size = static_cast<DWORD>(answer.bytes.size());
    answer.status = RegQueryValueExW(handle, L"EDID", nullptr, &type, answer.bytes.data(), &size);
    RegCloseKey(handle);
    // Another type becomes an error, so the resize below drops its bytes and ReadDisplays warns
    // instead of parsing them.
    if (answer.status == ERROR_SUCCESS && type != REG_BINARY) answer.status = ERROR_INVALID_DATA;
    answer.bytes.resize(answer.status == ERROR_SUCCESS && size <= answer.bytes.size() ? size : 0);
    return answer;
  }
};

}  // namespace

std::unique_ptr<MonitorEdids> CreateWindowsMonitorEdids() {
  return std::make_unique<RegistryMonitorEdids>();
}

}  // namespace brask::machine::os_windows
