#include "machine/linux/DiskHealthDevices.h"

#include <fcntl.h>
#include <libnvme.h>
#include <linux/hdreg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <variant>
#include <vector>

#include "base/Error.h"
#include "machine/DiskHealthLogs.h"
#include "machine/ReadWithin.h"

namespace brask::machine::os_linux {
namespace {

std::string SystemReason(int error) {
  return std::strerror(error);
}

// The device opened for reading: base::AccessDenied for a user the device is not open to (the
// disks' device files are root's), base::Error otherwise.
int OpenDevice(const std::filesystem::path& device, int flags) {
  const int fd = ::open(device.c_str(), O_RDONLY | O_CLOEXEC | flags);
  if (fd >= 0) return fd;
  const int error = errno;
  const std::string message = device.string() + ": " + SystemReason(error);
  if (error == EACCES || error == EPERM) throw base::AccessDenied(message);
  throw base::Error(message);
}

DiskHealth ReadNvme(const std::string& name, const std::filesystem::path& device) {
  const std::string where = device.string();
  // A plain open: a device that never answers holds this thread, which the caller's bound
  // leaves behind.
  const int fd = OpenDevice(device, 0);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  nvme_smart_log log{};
  // The controller's log for all namespaces (a namespace's own log is optional).
  const int status = nvme_get_log_smart(fd, NVME_NSID_ALL, false, &log);
  if (status < 0) throw base::Error(where + ": the health log: " + SystemReason(errno));
  if (status > 0) {
    throw base::Error(where + ": the drive refused the health log (status " +
                      std::to_string(status) + ")");
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(&log);
  DiskHealth health = ParseNvmeHealthLog({bytes, sizeof log}, where);
  health.disk = name;
  return health;
}

// A SMART command through the kernel's HDIO_DRIVE_CMD (libata turns it into ATA PASS-THROUGH,
// as smartctl sends): the 512-byte table the feature asks for.
std::vector<uint8_t> SmartTable(int fd, uint8_t feature, const std::string& where,
                                const char* what) {
  std::vector<uint8_t> buffer(HDIO_DRIVE_CMD_HDR_SIZE + 512);
  buffer[0] = WIN_SMART;
  buffer[1] = 1;  // LBA low
  buffer[2] = feature;
  buffer[3] = 1;  // one sector
  if (::ioctl(fd, HDIO_DRIVE_CMD, buffer.data()) != 0) {
    throw base::Error(where + ": " + what + ": " + SystemReason(errno));
  }
  return {buffer.begin() + HDIO_DRIVE_CMD_HDR_SIZE, buffer.end()};
}

// SMART RETURN STATUS through HDIO_DRIVE_TASK: the drive leaves 4Fh C2h in the cylinder
// registers while it passes, F4h 2Ch once a threshold is exceeded. None where the registers
// do not come back (some controllers, QEMU's AHCI).
std::optional<bool> SmartStatus(int fd) {
  uint8_t task[7] = {WIN_SMART, SMART_STATUS, 0, 0, 0x4F, 0xC2, 0};
  if (::ioctl(fd, HDIO_DRIVE_TASK, task) != 0) return std::nullopt;
  if (task[4] == 0x4F && task[5] == 0xC2) return true;
  if (task[4] == 0xF4 && task[5] == 0x2C) return false;
  return std::nullopt;
}

DiskHealth ReadAta(const std::string& name, const std::filesystem::path& device) {
  const std::string where = device.string();
  const int fd = OpenDevice(device, O_NONBLOCK);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  const auto data = SmartTable(fd, SMART_READ_VALUES, where, "the SMART data");
  const auto thresholds = SmartTable(fd, SMART_READ_THRESHOLDS, where, "the SMART thresholds");
  const auto attributes = ParseAtaSmartTables(data, thresholds, where);
  DiskHealth health;
  health.disk = name;
  health.protocol = DiskHealthProtocol::Ata;
  // The drive's own verdict; where it does not come back, the attributes' (as smartctl does).
  health.passed = SmartStatus(fd).value_or(AtaAttributesPass(attributes));
  ApplyAtaAttributes(attributes, health);
  return health;
}

bool IsNvmeName(const std::string& name) {
  return name.rfind("nvme", 0) == 0;
}

}  // namespace

DiskHealth ReadDiskHealth(const std::string& name, const std::filesystem::path& device) {
  return IsNvmeName(name) ? ReadNvme(name, device) : ReadAta(name, device);
}

DiskHealthReadout ReadAllDiskHealth(const std::filesystem::path& sys,
                                    const std::filesystem::path& dev,
                                    std::chrono::milliseconds boundPerDisk) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(sys / "block", error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    const bool ata = name.rfind("sd", 0) == 0;
    const bool nvme = IsNvmeName(name) && name.find('n', 4) != std::string::npos;
    if (!ata && !nvme) continue;
    std::error_code linkError;
    const auto target = std::filesystem::read_symlink(it->path(), linkError).string();
    if (target.find("/usb") != std::string::npos) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());

  // Each disk on a thread of its own, so that every bound runs at the same time.
  struct Refused {};
  using Outcome = std::variant<DiskHealth, Refused, std::string>;
  std::vector<std::optional<Outcome>> outcomes(names.size());
  std::vector<std::thread> readers;
  for (size_t i = 0; i < names.size(); ++i) {
    readers.emplace_back([&, i] {
      const std::string name = names[i];
      const std::filesystem::path device = dev / name;
      outcomes[i] = ReadWithin<Outcome>(boundPerDisk, [name, device]() -> Outcome {
        try {
          return ReadDiskHealth(name, device);
        } catch (const base::AccessDenied&) {
          return Refused{};
        } catch (const base::Error& fault) {
          return std::string(fault.what());
        }
      });
    });
  }
  for (auto& reader : readers) reader.join();

  DiskHealthReadout readout;
  for (size_t i = 0; i < names.size(); ++i) {
    if (!outcomes[i]) {
      readout.warnings.push_back((dev / names[i]).string() + ": no answer within " +
                                 std::to_string(boundPerDisk.count()) + " ms");
    } else if (auto* health = std::get_if<DiskHealth>(&*outcomes[i])) {
      readout.disks.push_back(std::move(*health));
    } else if (std::holds_alternative<Refused>(*outcomes[i])) {
      readout.needsAdministrator = true;
    } else {
      readout.warnings.push_back(std::get<std::string>(*outcomes[i]));
    }
  }
  return readout;
}

}  // namespace brask::machine::os_linux
