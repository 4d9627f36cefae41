#include "smbios/DumpFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/Error.h"

namespace brask {

namespace {

uint32_t Le32(std::span<const uint8_t> b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

uint64_t Le64(std::span<const uint8_t> b, size_t at) {
  return Le32(b, at) | (static_cast<uint64_t>(Le32(b, at + 4)) << 32);
}

bool StartsWith(std::span<const uint8_t> b, const char* anchor) {
  const size_t n = std::strlen(anchor);
  return b.size() >= n && std::memcmp(b.data(), anchor, n) == 0;
}

TRawSMBIOSData WithTable(std::span<const uint8_t> bytes, uint64_t address, uint64_t length,
                         const std::string& name) {
  if (length > kMaxDumpTableBytes)
    throw Error(name + ": the entry point claims a table of " + std::to_string(length) +
                " bytes, more than the 64 MiB a table may have");
  if (address > bytes.size() || length > bytes.size() - address)
    throw Error(name + ": the entry point puts the table at offset " + std::to_string(address) +
                " with " + std::to_string(length) + " bytes, but the file holds only " +
                std::to_string(bytes.size()) + " bytes (cut short?)");
  TRawSMBIOSData data;
  data.Length = static_cast<uint32_t>(length);
  const auto table = bytes.subspan(static_cast<size_t>(address), static_cast<size_t>(length));
  data.SMBIOSTableData.assign(table.begin(), table.end());
  return data;
}

}  // namespace

TRawSMBIOSData ParseDump(std::span<const uint8_t> bytes, const std::string& name) {
  if (StartsWith(bytes, "_SM3_")) {
    if (bytes.size() < 0x18)
      throw Error(name + ": the SMBIOS 3 entry point is cut short (" +
                  std::to_string(bytes.size()) + " bytes, 24 needed)");
    TRawSMBIOSData data = WithTable(bytes, Le64(bytes, 0x10), Le32(bytes, 0x0C), name);
    data.SMBIOSMajorVersion = bytes[0x07];
    data.SMBIOSMinorVersion = bytes[0x08];
    data.DmiRevision = bytes[0x09];
    return data;
  }
  if (StartsWith(bytes, "_SM_")) {
    if (bytes.size() < 0x1F)
      throw Error(name + ": the SMBIOS 2 entry point is cut short (" +
                  std::to_string(bytes.size()) + " bytes, 31 needed)");
    const uint32_t length = bytes[0x16] | (bytes[0x17] << 8);
    TRawSMBIOSData data = WithTable(bytes, Le32(bytes, 0x18), length, name);
    data.SMBIOSMajorVersion = bytes[0x06];
    data.SMBIOSMinorVersion = bytes[0x07];
    data.DmiRevision = bytes[0x1E];
    return data;
  }
  // Our own format: Used20CallingMethod, major, minor, DmiRevision, Length (LE32), table.
  if (bytes.size() < 8)
    throw Error(name + ": not an SMBIOS dump (" + std::to_string(bytes.size()) +
                " bytes; a dump has an 8-byte header or an \"_SM_\"/\"_SM3_\" entry point)");
  const uint32_t length = Le32(bytes, 4);
  if (bytes[0] > 1)
    throw Error(name +
                ": not an SMBIOS dump (no \"_SM_\"/\"_SM3_\" entry point, and the first "
                "byte " +
                std::to_string(bytes[0]) + " is no calling-method flag)");
  if (length > kMaxDumpTableBytes)
    throw Error(name + ": the header claims a table of " + std::to_string(length) +
                " bytes, more than the 64 MiB a table may have");
  if (bytes.size() - 8 != length)
    throw Error(name + ": the header announces " + std::to_string(length) +
                " table bytes but the file holds " + std::to_string(bytes.size() - 8) +
                " after its 8-byte header");
  TRawSMBIOSData data;
  data.Used20CallingMethod = bytes[0];
  data.SMBIOSMajorVersion = bytes[1];
  data.SMBIOSMinorVersion = bytes[2];
  data.DmiRevision = bytes[3];
  data.Length = length;
  data.SMBIOSTableData.assign(bytes.begin() + 8, bytes.end());
  return data;
}

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& file, size_t limit) {
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw Error("Cannot open " + file.string() + ": " +
                (errno != 0 ? std::strerror(errno) : "no such file"));
  std::vector<uint8_t> bytes;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (bytes.size() > limit)
      throw Error(file.string() + ": the file is larger than " + std::to_string(limit) +
                  " bytes, too large for an SMBIOS dump");
  }
  if (in.bad()) throw Error("Cannot read " + file.string() + ": " + std::strerror(errno));
  return bytes;
}

TRawSMBIOSData LoadDumpFile(const std::filesystem::path& file) {
  // A dump is at most the 64 MiB table plus an entry point placed before it.
  const auto bytes = ReadWholeFile(file, kMaxDumpTableBytes + 4096);
  return ParseDump(bytes, file.string());
}

std::vector<uint8_t> SerializeDump(const TRawSMBIOSData& data) {
  std::vector<uint8_t> out;
  const uint32_t length = static_cast<uint32_t>(data.SMBIOSTableData.size());
  out.reserve(8 + length);
  out.push_back(data.Used20CallingMethod);
  out.push_back(data.SMBIOSMajorVersion);
  out.push_back(data.SMBIOSMinorVersion);
  out.push_back(data.DmiRevision);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(length >> shift));
  out.insert(out.end(), data.SMBIOSTableData.begin(), data.SMBIOSTableData.end());
  return out;
}

void SaveDumpFile(const std::filesystem::path& file, const TRawSMBIOSData& data) {
  const auto bytes = SerializeDump(data);
  errno = 0;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out)
    throw Error("Cannot create file \"" + file.string() + "\". " +
                (errno != 0 ? std::strerror(errno) : "unknown error"));
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw Error("Cannot write " + file.string() + ": " + std::strerror(errno));
}

TRawSMBIOSData FromBareTable(std::span<const uint8_t> table, uint8_t major, uint8_t minor) {
  if (table.size() > kMaxDumpTableBytes)
    throw Error("the table holds " + std::to_string(table.size()) +
                " bytes, more than the 64 MiB a table may have");
  TRawSMBIOSData data;
  data.SMBIOSMajorVersion = major;
  data.SMBIOSMinorVersion = minor;
  data.Length = static_cast<uint32_t>(table.size());
  data.SMBIOSTableData.assign(table.begin(), table.end());
  return data;
}

std::optional<TRawSMBIOSData> FindEntryPointInImage(std::span<const uint8_t> image) {
  for (size_t at = 0; at + 0x1F <= image.size(); at += 16) {
    const auto ep = image.subspan(at);
    if (!StartsWith(ep, "_SM_")) continue;
    const size_t epLength = ep[0x05];
    if (epLength < 0x1F || epLength > ep.size()) continue;
    uint8_t sum = 0;
    for (size_t i = 0; i < epLength; ++i) sum = static_cast<uint8_t>(sum + ep[i]);
    if (sum != 0) continue;
    const uint64_t address = Le32(ep, 0x18);
    const uint64_t length = ep[0x16] | (ep[0x17] << 8);
    if (address > image.size() || length > image.size() - address) continue;
    TRawSMBIOSData data;
    data.SMBIOSMajorVersion = ep[0x06];
    data.SMBIOSMinorVersion = ep[0x07];
    data.DmiRevision = ep[0x1E];
    data.Length = static_cast<uint32_t>(length);
    const auto table = image.subspan(static_cast<size_t>(address), static_cast<size_t>(length));
    data.SMBIOSTableData.assign(table.begin(), table.end());
    return data;
  }
  return std::nullopt;
}

}  // namespace brask
