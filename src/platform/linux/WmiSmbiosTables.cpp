// MSSmBios_RawSMBiosTables from the kernel's copy of the firmware tables:
// <sys>/firmware/dmi/tables/smbios_entry_point and <sys>/firmware/dmi/tables/DMI.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>

#include "base/Error.h"
#include "platform/FirmwareTables.h"
#include "platform/linux/Wmi.h"

namespace brask::platform {

namespace {

constexpr size_t kMaxTableBytes = 64u * 1024u * 1024u;
constexpr char kTablesFolder[] = "firmware/dmi/tables";  // below the sysfs root

// The file's bytes; nullopt when it does not exist. Any other failure is an error that names
// the file, the system's reason and what to do.
std::optional<std::vector<uint8_t>> ReadIfPresent(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    const int err = errno;
    std::string message = "Cannot read " + file.string() + ": " +
                          (err != 0 ? std::strerror(err) : "cannot open the file") + ".";
    if (err == EACCES || err == EPERM) {
      message += " The firmware tables can only be read by root: run the program as root (sudo).";
      throw AccessDenied(message);  // the window can then ask for the administrator's password
    }
    throw Error(message);
  }
  std::vector<uint8_t> bytes;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (bytes.size() > kMaxTableBytes)
      throw Error("Cannot read " + file.string() + ": it holds more than 64 MiB");
  }
  if (in.bad()) throw Error("Cannot read " + file.string() + ": " + std::strerror(errno));
  return bytes;
}

std::vector<WmiPropertyMap> EnumerateTables(const std::filesystem::path& sysRoot) {
  const auto dir = sysRoot / kTablesFolder;
  const auto entryFile = dir / "smbios_entry_point";
  const auto tableFile = dir / "DMI";
  const auto entry = ReadIfPresent(entryFile);
  if (!entry) return {};
  const auto table = ReadIfPresent(tableFile);
  if (!table) return {};

  const auto& ep = *entry;
  int64_t major = 0, minor = 0, revision = 0;
  // The table's length by the entry point: exact for "_SM_", a maximum for "_SM3_". The kernel
  // copies that much, or (for "_SM3_", by newer kernels) only up to End-of-Table; the table
  // handed over is what the file holds, never more than the entry point allows.
  size_t length = 0;
  if (ep.size() >= 0x1F && std::memcmp(ep.data(), "_SM_", 4) == 0) {
    major = ep[0x06];
    minor = ep[0x07];
    revision = ep[0x1E];  // the BCD revision of the "_DMI_" part
    length = ep[0x16] | (ep[0x17] << 8);
  } else if (ep.size() >= 0x18 && std::memcmp(ep.data(), "_SM3_", 5) == 0) {
    major = ep[0x07];
    minor = ep[0x08];
    revision = ep[0x09];  // document revision
    length = ep[0x0C] | (ep[0x0D] << 8) | (ep[0x0E] << 16) | (static_cast<size_t>(ep[0x0F]) << 24);
  } else {
    throw Error("Cannot read " + entryFile.string() +
                ": it is not an SMBIOS entry point (no \"_SM_\" or \"_SM3_\" anchor)");
  }
  std::vector<uint8_t> data(table->begin(), table->begin() + static_cast<std::ptrdiff_t>(
                                                                 std::min(length, table->size())));
  WmiPropertyMap object;
  object[u"Used20CallingMethod"] = int64_t{0};
  object[u"SMBIOSMajorVersion"] = major;
  object[u"SMBIOSMinorVersion"] = minor;
  object[u"DmiRevision"] = revision;
  object[u"Size"] = static_cast<int64_t>(data.size());
  object[u"SMBiosData"] = std::move(data);
  object[u"Active"] = int64_t{1};
  object[u"InstanceName"] = std::u16string(u"SMBiosData_0");
  std::vector<WmiPropertyMap> objects;
  objects.push_back(std::move(object));
  return objects;
}

}  // namespace

std::string FirmwareTablesPlace() {
  return std::string("/sys/") + kTablesFolder;
}

const LinuxWmiClass& SmbiosTablesClass() {
  static const LinuxWmiClass cls{
      u"root\\WMI",
      u"MSSmBios_RawSMBiosTables",
      {u"Active", u"DmiRevision", u"InstanceName", u"SMBiosData", u"SMBIOSMajorVersion",
       u"SMBIOSMinorVersion", u"Size", u"Used20CallingMethod"},
      &EnumerateTables};
  return cls;
}

}  // namespace brask::platform
