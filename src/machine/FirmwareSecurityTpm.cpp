/*
 * Builds the bytes of one TPM request and decodes the answer to it; sending is left to the caller.
 * Numbers are big-endian both ways, whatever the host's own order. The parser checks the header's
 * length, the response code, the full length and what was answered, in that order, then leaves the
 * four packed bytes to TpmVendorId.
 */
#include "machine/FirmwareSecurityTpm.h"

#include <cstdio>

#include "base/Error.h"

namespace brask::machine {
namespace {

constexpr uint16_t kNoSessions = 0x8001;       // TPM_ST_NO_SESSIONS
constexpr uint32_t kGetCapability = 0x17A;     // TPM_CC_GetCapability
constexpr uint32_t kTpmProperties = 6;         // TPM_CAP_TPM_PROPERTIES
constexpr uint32_t kManufacturer = 0x100 + 5;  // TPM_PT_MANUFACTURER (PT_FIXED + 5)

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}
// Checks no bounds: the span must hold at + 4 bytes, which the parser's two length checks ensure.
uint32_t Get32(std::span<const uint8_t> bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
         (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}
std::string Hex32(uint32_t v) {
  char text[12];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(v));
  return text;
}

}  // namespace

std::vector<uint8_t> TpmManufacturerCommand() {
  std::vector<uint8_t> command;
  Put16(command, kNoSessions);
  // The 2-byte tag and five 4-byte fields, this one included: 2 + 5 * 4 = 22. Adding a field
  // changes it.
  Put32(command, 22);  // the whole command's size
  Put32(command, kGetCapability);
  Put32(command, kTpmProperties);
  Put32(command, kManufacturer);
  Put32(command, 1);  // one property
  return command;
}

std::optional<std::string> TpmVendorId(uint32_t packed) {
  std::string id;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = static_cast<char>((packed >> shift) & 0xFF);
    // The first NUL ends the id: 49465800h gives "IFX". A blank is kept here and trimmed after the
    // loop: 49424D20h gives "IBM".
    if (c == 0) break;
    id += (c >= 0x20 && c < 0x7F) ? c : '?';
  }
  while (!id.empty() && id.back() == ' ') id.pop_back();
  if (id.empty()) return std::nullopt;
  return id;
}

std::string ParseTpmManufacturerResponse(std::span<const uint8_t> response,
                                         std::string_view source) {
  const std::string where(source);
  // tag, size, response code; then moreData, capability, count, and one property: id, value.
  constexpr size_t kHeader = 10, kWhole = kHeader + 1 + 4 + 4 + 8;
  if (response.size() < kHeader) {
    throw base::Error(where + ": the TPM's answer has " + std::to_string(response.size()) +
                      " bytes, fewer than a response header");
  }
  // Tested before the full length, since a TPM's error answer is the header alone and would
  // otherwise be reported as too short, its code lost.
  if (const uint32_t code = Get32(response, 6); code != 0) {
    throw base::Error(where + ": the TPM refused TPM2_GetCapability with response code " +
                      Hex32(code) + "h");
  }
  // The property's value takes bytes 23 to 26, so kWhole, 27, covers each read below.
  if (response.size() < kWhole) {
    throw base::Error(where + ": the TPM's answer has " + std::to_string(response.size()) +
                      " bytes, too few for one property");
  }
  const uint32_t capability = Get32(response, 11), count = Get32(response, 15),
                 property = Get32(response, 19);
  if (capability != kTpmProperties || count < 1 || property != kManufacturer) {
    throw base::Error(where + ": the TPM answered capability " + Hex32(capability) + "h property " +
                      Hex32(property) + "h, not its manufacturer");
  }
  const auto id = TpmVendorId(Get32(response, 23));
  if (!id) throw base::Error(where + ": the TPM states an empty manufacturer");
  return *id;
}

}  // namespace brask::machine
