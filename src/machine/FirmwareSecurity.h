#pragma once
// How the machine's firmware boots and guards it: UEFI or legacy boot, Secure Boot, the TPM.
// Every member is a fact the system states: one it does not give stays empty.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brask::machine {

enum class BootMode { Uefi, Legacy };
enum class SecureBootState { On, Off, NotAvailable };
enum class TpmVersion { None, V1_2, V2_0 };

struct FirmwareSecurity {
  std::optional<BootMode> bootMode;
  std::optional<SecureBootState> secureBoot;
  std::optional<TpmVersion> tpm;
  // The TPM's maker: its four-letter vendor id ("IFX", "NTC", "MSFT") as the TPM states it.
  std::optional<std::string> tpmManufacturer;
};

// The facts, and one warning for each part that could not be read (naming what and why).
struct FirmwareSecurityReadout {
  FirmwareSecurity facts;
  std::vector<std::string> warnings;
};

// The maker's name for a TPM vendor id of the TCG's registry ("IFX" -> "Infineon"); none for an
// id it does not list.
std::optional<std::string_view> TpmVendorName(std::string_view vendorId);

}  // namespace brask::machine
