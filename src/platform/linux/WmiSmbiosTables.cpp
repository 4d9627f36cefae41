// MSSmBios_RawSMBiosTables from the kernel's copy of the firmware tables:
// <sys>/firmware/dmi/tables/smbios_entry_point and <sys>/firmware/dmi/tables/DMI, handed over
// as the files hold them. What the entry point says (the versions, the table's length) is for
// the table reader to decode.
#include <cerrno>
#include <cstring>
#include <optional>

#include "base/Error.h"
#include "base/Utf.h"
#include "platform/FileBytes.h"
#include "platform/FirmwareTables.h"
#include "platform/linux/Wmi.h"

namespace brask::platform::os_linux {

namespace {

constexpr char kTablesFolder[] = "firmware/dmi/tables";  // below the sysfs root
// A guard against a damaged tree filling memory, far above any real copy (an entry point of a
// few bytes, a table of a few KiB). Whether the table has a size a table may have is the
// reader's to say.
constexpr size_t kMaxFileBytes = size_t{1} << 30;

// The file's bytes; nullopt when it does not exist. Any other failure is an error that names
// the file, the system's reason and what to do.
std::optional<std::vector<uint8_t>> ReadIfPresent(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  try {
    return ReadWholeFile(file, kMaxFileBytes);
  } catch (const FileReadError& e) {
    if (e.cause() != FileReadError::Cause::kOpen) throw;
    const int err = e.systemError();
    std::string message = "Cannot read " + file.string() + ": " +
                          (err != 0 ? std::strerror(err) : "cannot open the file") + ".";
    if (err == EACCES || err == EPERM) {
      message += " The firmware tables can only be read by root: run the program as root (sudo).";
      throw base::AccessDenied(
          message);  // the window can then ask for the administrator's password
    }
    throw base::Error(message);
  }
}

std::vector<WmiPropertyMap> EnumerateTables(const LinuxWmiSources& sources) {
  const auto dir = sources.sysRoot / kTablesFolder;
  const auto entryFile = dir / "smbios_entry_point";
  auto entry = ReadIfPresent(entryFile);
  if (!entry) return {};
  auto table = ReadIfPresent(dir / "DMI");
  if (!table) return {};

  WmiPropertyMap object;
  object[u"Used20CallingMethod"] = int64_t{0};
  object[u"SMBiosData"] = std::move(*table);
  object[kEntryPointProperty] = std::move(*entry);
  object[kEntryPointFileProperty] = base::Utf8ToUtf16(entryFile.string());
  object[u"Active"] = int64_t{1};
  object[u"InstanceName"] = std::u16string(u"SMBiosData_0");
  std::vector<WmiPropertyMap> objects;
  objects.push_back(std::move(object));
  return objects;
}

}  // namespace

const LinuxWmiClass& SmbiosTablesClass() {
  static const LinuxWmiClass cls{u"root\\WMI",
                                 u"MSSmBios_RawSMBiosTables",
                                 {u"Active", u"InstanceName", u"SMBiosData", kEntryPointProperty,
                                  kEntryPointFileProperty, u"Used20CallingMethod"},
                                 &EnumerateTables};
  return cls;
}

}  // namespace brask::platform::os_linux

namespace brask::platform {

std::string FirmwareTablesPlace() {
  return std::string("/sys/") + os_linux::kTablesFolder;
}

}  // namespace brask::platform
