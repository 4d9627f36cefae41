#pragma once
// The one TPM command the program sends: TPM2_GetCapability for TPM_PT_MANUFACTURER, the TPM's
// vendor id. The same bytes go to Linux's /dev/tpmrm0 and Windows' TPM Base Services.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brask::machine {

// The command, ready to send.
std::vector<uint8_t> TpmManufacturerCommand();

// The vendor id of the TPM's answer ("IFX", "NTC", "IBM"), trailing blanks and NULs dropped.
// base::Error naming `source` when the answer is short, an error code, or another property.
std::string ParseTpmManufacturerResponse(std::span<const uint8_t> response,
                                         std::string_view source);

// The vendor id packed in a 32-bit value (4 ASCII bytes, big-endian), as TPM 1.2's capability
// and TPM_PT_MANUFACTURER give it; none when no printable letter is left.
std::optional<std::string> TpmVendorId(uint32_t packed);

}  // namespace brask::machine
