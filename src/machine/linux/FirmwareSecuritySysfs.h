#pragma once
// Boot mode, Secure Boot and the TPM from sysfs, efivarfs and the TPM's own device.
#include <filesystem>

#include "machine/FirmwareSecurity.h"

namespace brask::machine::os_linux {

// `sys` is sysfs ("/sys"), `dev` the device folder ("/dev"):
// - UEFI when `sys`/firmware/efi is there, else legacy;
// - Secure Boot from the SecureBoot variable in efivarfs (`sys`/firmware/efi/efivars: 4
//   attribute bytes, then 1 for on, 0 for off); not available on a legacy boot or when the
//   firmware has no such variable; none when efivarfs is not mounted;
// - the TPM from `sys`/class/tpm (tpm_version_major, or a TPM 1.2's caps file), none when that
//   folder lists no TPM; its maker from the TPM itself, asked TPM2_GetCapability through
//   `dev`/tpmrm0 (the kernel's resource manager: no other program's session is disturbed), or
//   from a TPM 1.2's caps file.
// A part that cannot be read gives a warning and leaves its facts empty.
FirmwareSecurityReadout ReadFirmwareSecurity(const std::filesystem::path& sys,
                                             const std::filesystem::path& dev);

}  // namespace brask::machine::os_linux
