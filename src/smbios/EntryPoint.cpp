/*
 * Recognises an SMBIOS entry point by its anchor and reads version, revision, table length and
 * address from the offsets of that layout. Checksums are not verified here; FindEntryPointInImage
 * does that before it parses.
 */
#include "smbios/EntryPoint.h"

#include <cstring>

#include "smbios/LittleEndian.h"

namespace brask::smbios {

namespace {

bool StartsWith(std::span<const uint8_t> b, const char* anchor) {
  const size_t n = std::strlen(anchor);
  // The size test comes first, so memcmp never reads past a short span.
  return b.size() >= n && std::memcmp(b.data(), anchor, n) == 0;
}

}  // namespace

EntryPointKind EntryPointAnchor(std::span<const uint8_t> bytes) {
  if (StartsWith(bytes, "_SM3_")) return EntryPointKind::kSmbios3;
  if (StartsWith(bytes, "_SM_")) return EntryPointKind::kSmbios2;
  return EntryPointKind::kNone;
}

std::optional<EntryPoint> ParseEntryPoint(std::span<const uint8_t> bytes) {
  EntryPoint ep;
  ep.kind = EntryPointAnchor(bytes);
  switch (ep.kind) {
    case EntryPointKind::kSmbios2:
      // Covers the last offset read below, 1Eh.
      if (bytes.size() < 0x1F) return std::nullopt;
      ep.major = bytes[0x06];
      ep.minor = bytes[0x07];
      ep.tableLength = Le16(bytes, 0x16);
      ep.tableAddress = Le32(bytes, 0x18);
      ep.revision = bytes[0x1E];
      return ep;
    case EntryPointKind::kSmbios3:
      // The 8-byte address at 10h ends at 17h, so 18h bytes are enough.
      if (bytes.size() < 0x18) return std::nullopt;
      ep.major = bytes[0x07];
      ep.minor = bytes[0x08];
      ep.revision = bytes[0x09];
      ep.tableLength = Le32(bytes, 0x0C);
      ep.tableAddress = Le64(bytes, 0x10);
      return ep;
    case EntryPointKind::kNone:
      break;
  }
  return std::nullopt;
}

}  // namespace brask::smbios
