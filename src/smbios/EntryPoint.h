#pragma once
// SMBIOS entry points, read one way wherever they come from (a dmidecode dump, a memory image,
// the kernel's copy): the "_SM_" structure of SMBIOS 2.1 and later, the "_SM3_" of SMBIOS 3.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace brask::smbios {

enum class EntryPointKind {
  kNone,     // no anchor
  kSmbios2,  // "_SM_": the table's exact length
  kSmbios3,  // "_SM3_": the table's maximum size; the table itself ends with End-of-Table
};

struct EntryPoint {
  EntryPointKind kind = EntryPointKind::kNone;
  uint8_t major = 0;
  uint8_t minor = 0;
  uint8_t revision = 0;       // "_SM_": the BCD revision of its "_DMI_" part; "_SM3_": docrev
  uint32_t tableLength = 0;   // exact for "_SM_", a maximum for "_SM3_"
  uint64_t tableAddress = 0;  // where the table starts (in memory, or in a dump file)
};

// The kind of entry point the bytes begin with, by its anchor alone.
EntryPointKind EntryPointAnchor(std::span<const uint8_t> bytes);

// The entry point the bytes begin with; nullopt when they begin with no anchor, or hold fewer
// bytes than that kind of entry point (1Fh for "_SM_", 18h for "_SM3_").
std::optional<EntryPoint> ParseEntryPoint(std::span<const uint8_t> bytes);

}  // namespace brask::smbios
