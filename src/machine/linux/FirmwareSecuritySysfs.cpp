/*
 * Fills one readout with the boot mode, the Secure Boot state and the TPM's version and maker.
 * ReadFirmwareSecurity decides the boot mode from a folder, then hands the same readout to
 * ReadSecureBoot, on UEFI only, and to ReadTpm; both set facts and add warnings in it. The helpers
 * that talk to the TPM device throw base::Error instead, and ReadTpm turns that into a warning, so
 * a version found before the failure is kept.
 */
#include "machine/linux/FirmwareSecuritySysfs.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <vector>

#include "base/Error.h"
#include "machine/FirmwareSecurityTpm.h"
#include "platform/linux/SmallFile.h"

namespace brask::machine::os_linux {
namespace {

using platform::os_linux::ReadFirstLine;
using platform::os_linux::ReadSmallFile;

constexpr const char* kSecureBootVariable = "SecureBoot-8be4df61-93ca-11d2-aa0d-00e098032b8c";
// A TPM answers within milliseconds; a slow one still costs only its maker.
constexpr int kTpmAnswerMilliseconds = 2000;

// None means that the file could not be opened; an empty file gives an empty vector.
// ReadSecureBoot words its two warnings by that difference.
std::optional<std::vector<uint8_t>> FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool FolderHasEntries(const std::filesystem::path& folder) {
  std::error_code error;
  // With the error_code overload a folder that is missing or cannot be opened gives the end
  // iterator instead of an exception, so it counts as having no entries.
  return std::filesystem::directory_iterator(folder, error) !=
         std::filesystem::directory_iterator();
}

void ReadSecureBoot(const std::filesystem::path& sys, FirmwareSecurityReadout& readout) {
  const auto efivars = sys / "firmware/efi/efivars";
  const auto file = efivars / kSecureBootVariable;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    // A missing variable has two meanings. With other entries in the folder, the firmware really
    // lacks it; with none at all, nothing can be said about Secure Boot, so the fact stays empty
    // and a warning is given.
    if (!FolderHasEntries(efivars)) {
      readout.warnings.push_back(efivars.string() +
                                 ": no EFI variables (efivarfs is not mounted there)");
      return;
    }
    readout.facts.secureBoot = SecureBootState::NotAvailable;  // the firmware has no such variable
    return;
  }
  const auto bytes = FileBytes(file);
  // The value is the fifth byte, after four of attributes, so the size is checked before index 4
  // is read. The bytes 06 00 00 00 01 give On; a last byte of 0, or another value but 1, gives
  // Off.
  if (!bytes || bytes->size() < 5) {
    readout.warnings.push_back(file.string() +
                               (bytes ? ": shorter than 5 bytes" : ": could not be read"));
    return;
  }
  readout.facts.secureBoot = (*bytes)[4] == 1 ? SecureBootState::On : SecureBootState::Off;
}

// The TPM's vendor id, asked through the resource manager's device.
std::string AskTpmManufacturer(const std::filesystem::path& device) {
  const std::string where = device.string();
  // O_NONBLOCK leaves the waiting to poll below, which has a time limit; a blocking read could
  // hold the caller for as long as the TPM stays silent.
  const int fd = ::open(device.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw base::Error(where + ": " + std::strerror(errno));
  // Closes the descriptor on each way out, the throws below included.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  const auto command = TpmManufacturerCommand();
  // The command has to go out in a single write, so a short count is a failure just as -1 is.
  if (::write(fd, command.data(), command.size()) != static_cast<ssize_t>(command.size())) {
    throw base::Error(where + ": the command could not be sent: " + std::strerror(errno));
  }
  pollfd wait{fd, POLLIN, 0};
  const int ready = ::poll(&wait, 1, kTpmAnswerMilliseconds);
  if (ready <= 0) {
    throw base::Error(where + (ready == 0 ? ": no answer within 2 s" : ": ") +
                      (ready == 0 ? "" : std::strerror(errno)));
  }
  std::vector<uint8_t> response(4096);
  const ssize_t got = ::read(fd, response.data(), response.size());
  if (got < 0) throw base::Error(where + ": the answer could not be read: " + std::strerror(errno));
  // Cut to the bytes that arrived, so the parser judges the answer's real length and not the
  // buffer's 4096.
  response.resize(static_cast<size_t>(got));
  return ParseTpmManufacturerResponse(response, where);
}

// A TPM 1.2's caps file: "Manufacturer: 0x49465800", "TCG version: 1.2".
std::optional<std::string> CapsLine(const std::string& caps, std::string_view key) {
  std::istringstream lines(caps);
  for (std::string line; std::getline(lines, line);) {
    // rfind from position 0 can match only at the line's start, so a key further along a line is
    // not taken.
    if (line.rfind(key, 0) == 0) {
      std::string value = line.substr(key.size());
      // On a value of blanks alone the search gives npos and the whole text is erased: the result
      // is then an empty string, not none, and the key still counts as present.
      value.erase(0, value.find_first_not_of(" \t"));
      return value;
    }
  }
  return std::nullopt;
}

void ReadTpm(const std::filesystem::path& sys, const std::filesystem::path& dev,
             FirmwareSecurityReadout& readout) {
  const auto classFolder = sys / "class/tpm";
  std::vector<std::filesystem::path> tpms;
  std::error_code error;
  // A missing class folder sets the error at once and leaves the list empty, which reads as no TPM
  // below.
  for (std::filesystem::directory_iterator it(classFolder, error), end; !error && it != end;
       it.increment(error)) {
    tpms.push_back(it->path());
  }
  if (tpms.empty()) {
    readout.facts.tpm = TpmVersion::None;
    return;
  }
  // Folder iteration has no set order; sorting makes the choice of the first entry the same on
  // each run.
  std::sort(tpms.begin(), tpms.end());
  const auto& tpm = tpms.front();  // tpm0: a machine has one
  const auto caps = ReadSmallFile(tpm / "device/caps");
  const auto major = ReadFirstLine(tpm / "tpm_version_major");
  // A version file holding 2 or 1 decides by itself. Otherwise a caps file with a "TCG version:"
  // line is enough for 1.2, so the warning comes only when both give nothing usable.
  if (major == "2") {
    readout.facts.tpm = TpmVersion::V2_0;
  } else if (major == "1" || (caps && CapsLine(*caps, "TCG version:"))) {
    readout.facts.tpm = TpmVersion::V1_2;
  } else {
    readout.warnings.push_back(
        (tpm / "tpm_version_major").string() +
        (major ? ": an unknown version \"" + *major + "\"" : ": could not be read"));
    return;
  }

  if (readout.facts.tpm == TpmVersion::V1_2) {
    if (const auto id = caps ? CapsLine(*caps, "Manufacturer:") : std::nullopt) {
      // strtoul gives 0 when the text has no hex digits, so 0 is taken as no id and the maker
      // stays empty.
      if (const uint32_t packed = static_cast<uint32_t>(std::strtoul(id->c_str(), nullptr, 16))) {
        readout.facts.tpmManufacturer = TpmVendorId(packed);
      }
    }
    return;
  }
  try {
    readout.facts.tpmManufacturer =
        AskTpmManufacturer(dev / ("tpmrm" + tpm.filename().string().substr(3)));
  } catch (const base::Error& fault) {
    readout.warnings.push_back(std::string("the TPM's maker: ") + fault.what());
  }
}

}  // namespace

FirmwareSecurityReadout ReadFirmwareSecurity(const std::filesystem::path& sys,
                                             const std::filesystem::path& dev) {
  FirmwareSecurityReadout readout;
  std::error_code error;
  const bool uefi = std::filesystem::is_directory(sys / "firmware/efi", error);
  readout.facts.bootMode = uefi ? BootMode::Uefi : BootMode::Legacy;
  if (uefi) {
    ReadSecureBoot(sys, readout);
  } else {
    readout.facts.secureBoot = SecureBootState::NotAvailable;
  }
  ReadTpm(sys, dev, readout);
  return readout;
}

}  // namespace brask::machine::os_linux
