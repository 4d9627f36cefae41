#pragma once
// SMBIOS table files: our own 8-byte-header dumps and dmidecode --dump-bin files, chosen by
// content; and the search of a memory image for an SMBIOS 2.x entry point.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "smbios/SmbiosTypes.h"

namespace brask::smbios {

// Decodes the bytes of a dump file; `name` is used in error messages. An "_SM3_" entry point
// gives only the table's maximum size: the table is what the file holds up to it, and it must
// hold every structure up to End-of-Table (or up to its end) whole. An "_SM_" entry point gives
// the exact length. A bare table (no header) is refused with a hint to give its version.
TRawSMBIOSData ParseDump(std::span<const uint8_t> bytes, const std::string& name);
TRawSMBIOSData LoadDumpFile(const std::filesystem::path& file);
void SaveDumpFile(const std::filesystem::path& file, const TRawSMBIOSData& data);
// The bytes SaveDumpFile writes.
std::vector<uint8_t> SerializeDump(const TRawSMBIOSData& data);

// A bare table (a copy of /sys/firmware/dmi/tables/DMI) with a version given by the caller.
TRawSMBIOSData FromBareTable(std::span<const uint8_t> table, uint8_t major, uint8_t minor);

// The first "_SM_" entry point on a 16-byte boundary whose checksum holds and whose table lies
// inside the image; nullopt when there is none.
std::optional<TRawSMBIOSData> FindEntryPointInImage(std::span<const uint8_t> image);

// Reads a whole file that should hold a table (at most `limit` bytes), with errors that name it.
std::vector<uint8_t> ReadDumpBytes(const std::filesystem::path& file, size_t limit);

}  // namespace brask::smbios
