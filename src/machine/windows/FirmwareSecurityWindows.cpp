/*
 * Turns the answers of a FirmwareSecuritySystem into boot mode, Secure Boot and TPM facts. The
 * boot mode comes first because it decides whether Secure Boot is asked for at all; the TPM is
 * read whatever the boot mode. The steps write into one shared readout, where a part that cannot
 * be read adds a warning and leaves its fact untouched.
 */
#include "machine/windows/FirmwareSecurityWindows.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "base/Error.h"
#include "machine/FirmwareSecurityTpm.h"
#include "platform/windows/SystemError.h"

namespace brask::machine::os_windows {
namespace {

// Pads to eight digits, so 1 gives "00000001"; with the terminator that is 9 of the 16 characters.
std::string Hex(uint32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(code));
  return text;
}

// Called for UEFI only. A missing key and a missing value arrive with the same
// ERROR_FILE_NOT_FOUND, and both mean that there is no Secure Boot.
void ReadSecureBoot(FirmwareSecuritySystem& system, FirmwareSecurityReadout& readout) {
  const RegistryDword enabled = system.SecureBootEnabled();
  if (enabled.status == ERROR_SUCCESS) {
    readout.facts.secureBoot = enabled.value != 0 ? SecureBootState::On : SecureBootState::Off;
  } else if (enabled.status == ERROR_FILE_NOT_FOUND) {
    readout.facts.secureBoot = SecureBootState::NotAvailable;
  } else {
    readout.warnings.push_back(
        "HKLM\\SYSTEM\\CurrentControlSet\\Control\\SecureBoot\\State\\UEFISecureBootEnabled: " +
        platform::os_windows::SystemErrorText(static_cast<unsigned long>(enabled.status)));
  }
}

void ReadTpm(FirmwareSecuritySystem& system, FirmwareSecurityReadout& readout) {
  const auto info = system.TpmDeviceInfo();
  if (!info) {
    readout.warnings.push_back("Tbsi_GetDeviceInfo: not on this version of Windows");
    return;
  }
  // An answer rather than a failure, so it sets the fact and gives no warning.
  if (info->result == kTbsTpmNotFound) {
    readout.facts.tpm = TpmVersion::None;
    return;
  }
  if (info->result != kTbsSuccess) {
    readout.warnings.push_back("Tbsi_GetDeviceInfo: TPM Base Services answered " +
                               Hex(info->result) + "h");
    return;
  }
  if (info->tpmVersion == kTpmVersion12) {
    readout.facts.tpm = TpmVersion::V1_2;
    return;  // a TPM 1.2 names its maker only to another command set
  }
  if (info->tpmVersion != kTpmVersion20) {
    readout.warnings.push_back("Tbsi_GetDeviceInfo: an unknown TPM version " +
                               std::to_string(info->tpmVersion));
    return;
  }
  // Set before the maker is asked for, so a failing command or an unreadable response costs only
  // the maker.
  readout.facts.tpm = TpmVersion::V2_0;
  const TbsAnswer answer = system.SubmitTpmCommand(TpmManufacturerCommand());
  if (answer.result != kTbsSuccess) {
    readout.warnings.push_back("the TPM's maker: Tbsip_Submit_Command answered " +
                               Hex(answer.result) + "h");
    return;
  }
  try {
    readout.facts.tpmManufacturer =
        ParseTpmManufacturerResponse(answer.response, "the TPM's maker");
  } catch (const base::Error& fault) {
    readout.warnings.push_back(fault.what());
  }
}

}  // namespace

FirmwareSecurityReadout ReadFirmwareSecurity(FirmwareSecuritySystem& system) {
  FirmwareSecurityReadout readout;
  const auto type = system.FirmwareType();
  // An empty `type` equals neither value and so ends in the last branch, with a warning and no
  // Secure Boot query.
  if (type == static_cast<uint32_t>(FirmwareTypeUefi)) {
    readout.facts.bootMode = BootMode::Uefi;
    ReadSecureBoot(system, readout);
  } else if (type == static_cast<uint32_t>(FirmwareTypeBios)) {
    readout.facts.bootMode = BootMode::Legacy;
    readout.facts.secureBoot = SecureBootState::NotAvailable;
  } else {
    readout.warnings.push_back("GetFirmwareType: Windows does not tell the boot mode");
  }
  ReadTpm(system, readout);
  return readout;
}

}  // namespace brask::machine::os_windows
