#pragma once
// What the firmware security reader asks of Windows, each answer as Windows gives it (its
// status code and value), so that tests answer as a real Windows does.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace brask::machine::os_windows {

// TBS_RESULT codes the reader tells apart.
inline constexpr uint32_t kTbsSuccess = 0;
inline constexpr uint32_t kTbsTpmNotFound = 0x8028400F;  // TBS_E_TPM_NOT_FOUND
// TPM_DEVICE_INFO's tpmVersion.
inline constexpr uint32_t kTpmVersion12 = 1, kTpmVersion20 = 2;

struct RegistryDword {
  long status = 0;  // RegQueryValueExW's: ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, ...
  uint32_t value = 0;
};

struct TbsDeviceInfo {
  uint32_t result = kTbsSuccess;
  uint32_t tpmVersion = 0;
};

struct TbsAnswer {
  uint32_t result = kTbsSuccess;
  std::vector<uint8_t> response;
};

class FirmwareSecuritySystem {
 public:
  virtual ~FirmwareSecuritySystem() = default;
  // GetFirmwareType's FIRMWARE_TYPE (1 BIOS, 2 UEFI); none where Windows cannot tell.
  virtual std::optional<uint32_t> FirmwareType() = 0;
  // HKLM\SYSTEM\CurrentControlSet\Control\SecureBoot\State, value UEFISecureBootEnabled.
  virtual RegistryDword SecureBootEnabled() = 0;
  // Tbsi_GetDeviceInfo; none where this Windows has no such function (before Windows 8).
  virtual std::optional<TbsDeviceInfo> TpmDeviceInfo() = 0;
  // The command sent through a TPM Base Services context of its own.
  virtual TbsAnswer SubmitTpmCommand(std::span<const uint8_t> command) = 0;
};

// The running Windows.
std::unique_ptr<FirmwareSecuritySystem> CreateWindowsFirmwareSecuritySystem();

}  // namespace brask::machine::os_windows
