/*
 * Turns files that hold an SMBIOS table into a TRawSMBIOSData and back. LoadDumpFile reads the
 * bytes under a size limit and ParseDump picks the format from how they begin: an anchor leads to
 * Sm3Table or Sm2Table, anything else is tried as the 8-byte-header dump. A bare table is
 * recognised there only to word the error; a caller who knows its version goes through
 * FromBareTable. SerializeDump writes the header layout that ParseDump reads, so the two must
 * change together. FindEntryPointInImage skips candidates that do not fit instead of throwing.
 */
#include "smbios/DumpFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "base/Error.h"
#include "platform/FileBytes.h"
#include "smbios/EntryPoint.h"
#include "smbios/LittleEndian.h"
#include "smbios/StructureTypeNames.h"

namespace brask::smbios {

namespace {

// Said with every "not a dump" error, so that the technician knows what to give instead.
constexpr char kFormatsRead[] =
    "brask reads dmidecode --dump-bin files, the dumps \"brask dump\" writes, and with "
    "--smbios-version X.Y a bare copy of /sys/firmware/dmi/tables/DMI";

base::Error NotADump(const std::string& name) {
  return base::Error(name + ": not an SMBIOS dump (" + std::string(kFormatsRead) + ")");
}

// How a walk over stored table bytes ends; the steps are those of the reader's walk.
struct WalkEnd {
  // Set for a header of fewer than four bytes and for a string set without its closing two zeros.
  bool cutShort = false;    // the data ends inside a structure
  bool headerOnly = false;  // some structure's Length is below its 4-byte header
  size_t structures = 0;    // structures begun, the cut one included
  uint8_t lastType = 0;     // the type of the last one begun
};

// Hops from structure to structure by Length and the double zero that closes the strings. For 7F
// 04 00 00 00 00, end starts at 4, finds both zeros, and type 127 stops the walk with structures =
// 1 and no flag set. Empty data leaves structures at 0, which callers test for.
WalkEnd WalkStoredTable(std::span<const uint8_t> table) {
  WalkEnd walk;
  size_t pos = 0;
  while (pos < table.size()) {
    ++walk.structures;
    // Recorded before the header check, so an error can name the type even when only part of the
    // header is there.
    walk.lastType = table[pos];
    if (table.size() - pos < 4) {
      walk.cutShort = true;
      return walk;
    }
    walk.headerOnly = walk.headerOnly || table[pos + 1] < 4;
    size_t end = pos + table[pos + 1];  // past the formatted area, then the string set
    while (end + 1 < table.size() && (table[end] != 0 || table[end + 1] != 0)) ++end;
    // True when the scan ran out of data and also when Length alone leads past it.
    if (end + 1 >= table.size()) {
      walk.cutShort = true;
      return walk;
    }
    // Bytes behind End-of-Table are not walked, so padding cannot count as a cut structure.
    if (walk.lastType == 127) return walk;
    // Moves on by at least two bytes even when Length is 0, so the loop ends on malformed data
    // too.
    pos = end + 2;
  }
  return walk;
}

// A copy of the kernel's DMI file: whole structures from the first byte up to End-of-Table or
// to the last byte.
bool LooksLikeBareTable(std::span<const uint8_t> bytes) {
  const WalkEnd walk = WalkStoredTable(bytes);
  return walk.structures > 0 && !walk.cutShort && !walk.headerOnly;
}

// The caller must have checked that address and length lie inside bytes, because subspan does not
// check. The version fields stay 0 until the caller fills them.
TRawSMBIOSData TableAt(std::span<const uint8_t> bytes, uint64_t address, uint64_t length) {
  TRawSMBIOSData data;
  data.Length = static_cast<uint32_t>(length);
  const auto table = bytes.subspan(static_cast<size_t>(address), static_cast<size_t>(length));
  data.SMBIOSTableData.assign(table.begin(), table.end());
  return data;
}

base::Error TableStartsPastTheEnd(const std::string& name, uint64_t address, size_t fileSize) {
  return base::Error(name + ": the file is cut short: it ends at byte " + std::to_string(fileSize) +
                     ", before the table that its entry point places at byte " +
                     std::to_string(address));
}

// "_SM3_": the entry point gives the table's maximum size; the table itself ends with
// End-of-Table, and a dump (like the kernel's copy) may hold only that much.
TRawSMBIOSData Sm3Table(std::span<const uint8_t> bytes, const std::string& name) {
  // ParseDump has already matched the anchor, so nullopt can only mean too few bytes.
  const auto ep = ParseEntryPoint(bytes);
  if (!ep)
    throw base::Error(name + ": the SMBIOS 3 entry point is cut short (" +
                      std::to_string(bytes.size()) +
                      " of its 24 bytes): not a whole dmidecode --dump-bin file");
  const uint64_t address = ep->tableAddress;
  const uint64_t maximum = ep->tableLength;
  // Must come before the subtraction below, which would wrap for an address past the end.
  if (address > bytes.size()) throw TableStartsPastTheEnd(name, address, bytes.size());
  // With a maximum of 4096, a table at byte 32 and a file of 1032 bytes, 1000 bytes are stored.
  const uint64_t stored = std::min<uint64_t>({maximum, bytes.size() - address, kMaxTableBytes});
  TRawSMBIOSData data = TableAt(bytes, address, stored);
  // Holding less than the maximum is normal here, so the walk decides whether the table is whole.
  if (stored < maximum) {
    const WalkEnd walk = WalkStoredTable(data.SMBIOSTableData);
    // The address equals the file size, so not one table byte is present.
    if (walk.structures == 0) throw TableStartsPastTheEnd(name, address, bytes.size());
    if (walk.cutShort)
      throw base::Error(name + ": the file is cut short: it ends inside structure " +
                        std::to_string(walk.structures) + " of the table (type " +
                        std::to_string(walk.lastType) + ", " +
                        std::string(StructureTypeName(walk.lastType)) + ")");
  }
  data.SMBIOSMajorVersion = ep->major;
  data.SMBIOSMinorVersion = ep->minor;
  data.DmiRevision = ep->revision;
  return data;
}

// "_SM_": the entry point gives the table's exact length.
TRawSMBIOSData Sm2Table(std::span<const uint8_t> bytes, const std::string& name) {
  const auto ep = ParseEntryPoint(bytes);
  if (!ep)
    throw base::Error(name + ": the SMBIOS 2 entry point is cut short (" +
                      std::to_string(bytes.size()) +
                      " of its 31 bytes): not a whole dmidecode --dump-bin file");
  const uint64_t address = ep->tableAddress;
  const uint64_t length = ep->tableLength;
  // The first test keeps the subtraction in the second from wrapping. The length is exact, so a
  // shorter table is refused without a walk.
  if (address > bytes.size() || length > bytes.size() - address)
    throw base::Error(name + ": the file is cut short: its entry point announces a table of " +
                      std::to_string(length) + " bytes at byte " + std::to_string(address) +
                      ", but the file holds only " + std::to_string(bytes.size()) + " bytes");
  TRawSMBIOSData data = TableAt(bytes, address, length);
  data.SMBIOSMajorVersion = ep->major;
  data.SMBIOSMinorVersion = ep->minor;
  data.DmiRevision = ep->revision;
  return data;
}

}  // namespace

TRawSMBIOSData ParseDump(std::span<const uint8_t> bytes, const std::string& name) {
  // Anchors can go first without hiding one of our own dumps: they begin with '_' (5Fh), while our
  // header begins with 0 or 1.
  switch (EntryPointAnchor(bytes)) {
    case EntryPointKind::kSmbios3:
      return Sm3Table(bytes, name);
    case EntryPointKind::kSmbios2:
      return Sm2Table(bytes, name);
    case EntryPointKind::kNone:
      break;
  }
  // Our own format: Used20CallingMethod, major, minor, DmiRevision, Length (LE32), table.
  const uint32_t length = bytes.size() >= 8 ? Le32(bytes, 4) : 0;
  // A bare table starting with a type 0 or type 1 structure passes this test too, so the length
  // has to tell them apart.
  const bool header = bytes.size() >= 8 && bytes[0] <= 1;
  // The size must match exactly: a Length of 100 needs a file of 108 bytes. The subtraction is
  // reached only when header is true, so it cannot wrap.
  if (!header || length > kMaxTableBytes || bytes.size() - 8 != length) {
    // A bare table has no header: its first bytes give a length that makes no sense.
    if (LooksLikeBareTable(bytes))
      throw base::Error(name +
                        ": a bare SMBIOS table without its version (a copy of "
                        "/sys/firmware/dmi/tables/DMI?): add --smbios-version X.Y, the version "
                        "dmidecode names in its line \"SMBIOS X.Y present\"");
    // From here on the header is known to be there, which the size arithmetic in the last message
    // relies on.
    if (!header) throw NotADump(name);
    if (length > kMaxTableBytes)
      throw base::Error(name + ": the header claims a table of " + std::to_string(length) +
                        " bytes, more than the 64 MiB a table may have");
    throw base::Error(name + ": the dump is cut short or damaged: the header announces " +
                      std::to_string(length) + " table bytes but the file holds " +
                      std::to_string(bytes.size() - 8) + " after its 8-byte header");
  }
  TRawSMBIOSData data;
  data.Used20CallingMethod = bytes[0];
  data.SMBIOSMajorVersion = bytes[1];
  data.SMBIOSMinorVersion = bytes[2];
  data.DmiRevision = bytes[3];
  data.Length = length;
  data.SMBIOSTableData.assign(bytes.begin() + 8, bytes.end());
  return data;
}

std::vector<uint8_t> ReadDumpBytes(const std::filesystem::path& file, size_t limit) {
  try {
    return platform::ReadWholeFile(file, limit);
  } catch (const platform::FileReadError& e) {
    // Only the size limit gets a wording of its own; other read errors pass on unchanged.
    if (e.cause() != platform::FileReadError::Cause::kTooLarge) throw;
    throw base::Error(std::string(e.what()) + ", too large for an SMBIOS dump");
  }
}

TRawSMBIOSData LoadDumpFile(const std::filesystem::path& file) {
  // A dump is at most the 64 MiB table plus an entry point placed before it.
  const auto bytes = ReadDumpBytes(file, kMaxTableBytes + 4096);
  return ParseDump(bytes, file.string());
}

std::vector<uint8_t> SerializeDump(const TRawSMBIOSData& data) {
  std::vector<uint8_t> out;
  // Taken from the vector and not from data.Length, so the header matches the bytes that follow,
  // as ParseDump demands.
  const uint32_t length = static_cast<uint32_t>(data.SMBIOSTableData.size());
  out.reserve(8 + length);
  out.push_back(data.Used20CallingMethod);
  out.push_back(data.SMBIOSMajorVersion);
  out.push_back(data.SMBIOSMinorVersion);
  out.push_back(data.DmiRevision);
  // Low byte first, as Le32 reads it: 1234h becomes 34 12 00 00.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(length >> shift));
  out.insert(out.end(), data.SMBIOSTableData.begin(), data.SMBIOSTableData.end());
  return out;
}

void SaveDumpFile(const std::filesystem::path& file, const TRawSMBIOSData& data) {
  const auto bytes = SerializeDump(data);
  // Cleared so that an old error code is not reported if the open fails without setting one.
  errno = 0;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out)
    throw base::Error("Cannot create file \"" + file.string() + "\". " +
                      (errno != 0 ? std::strerror(errno) : "unknown error"));
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails late, as on a full disk, shows only in the
  // test after it.
  out.close();
  if (!out) throw base::Error("Cannot write " + file.string() + ": " + std::strerror(errno));
}

TRawSMBIOSData FromBareTable(std::span<const uint8_t> table, uint8_t major, uint8_t minor) {
  // Checked before the size is narrowed to 32 bits. The structures themselves are not walked here.
  if (table.size() > kMaxTableBytes)
    throw base::Error("the table holds " + std::to_string(table.size()) +
                      " bytes, more than the 64 MiB a table may have");
  TRawSMBIOSData data;
  data.SMBIOSMajorVersion = major;
  data.SMBIOSMinorVersion = minor;
  data.Length = static_cast<uint32_t>(table.size());
  data.SMBIOSTableData.assign(table.begin(), table.end());
  return data;
}

std::optional<TRawSMBIOSData> FindEntryPointInImage(std::span<const uint8_t> image) {
  // The bound leaves at least 1Fh bytes at each candidate, enough for the fixed offsets read
  // below.
  for (size_t at = 0; at + 0x1F <= image.size(); at += 16) {
    const auto bytes = image.subspan(at);
    if (EntryPointAnchor(bytes) != EntryPointKind::kSmbios2) continue;
    const size_t epLength = bytes[0x05];
    // The upper bound keeps the checksum loop inside the image.
    if (epLength < 0x1F || epLength > bytes.size()) continue;
    uint8_t sum = 0;
    for (size_t i = 0; i < epLength; ++i) sum = static_cast<uint8_t>(sum + bytes[i]);
    // The bytes must add up to 0 modulo 256: a sum of 300h passes, 301h does not.
    if (sum != 0) continue;
    const auto ep = ParseEntryPoint(bytes);  // there: the image holds its 1Fh bytes
    const uint64_t address = ep->tableAddress;
    const uint64_t length = ep->tableLength;
    // The address is used as an offset from the image's first byte. A table that does not fit only
    // rules out this candidate, and the search goes on.
    if (address > image.size() || length > image.size() - address) continue;
    TRawSMBIOSData data;
    data.SMBIOSMajorVersion = ep->major;
    data.SMBIOSMinorVersion = ep->minor;
    data.DmiRevision = ep->revision;
    data.Length = static_cast<uint32_t>(length);
    const auto table = image.subspan(static_cast<size_t>(address), static_cast<size_t>(length));
    data.SMBIOSTableData.assign(table.begin(), table.end());
    return data;
  }
  return std::nullopt;
}

}  // namespace brask::smbios
