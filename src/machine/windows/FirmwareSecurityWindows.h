#pragma once
// Boot mode, Secure Boot and the TPM as Windows states them to any user.
#include "machine/FirmwareSecurity.h"
#include "machine/windows/FirmwareSecuritySystem.h"

namespace brask::machine::os_windows {

// UEFI or legacy from GetFirmwareType; Secure Boot from UEFISecureBootEnabled (a UEFI firmware
// without that value has no Secure Boot; a legacy boot has none either); the TPM's version from
// Tbsi_GetDeviceInfo (TBS_E_TPM_NOT_FOUND: none) and a TPM 2.0's maker from its answer to
// TPM2_GetCapability. A part that cannot be read gives a warning and leaves its facts empty.
FirmwareSecurityReadout ReadFirmwareSecurity(FirmwareSecuritySystem& system);

}  // namespace brask::machine::os_windows
