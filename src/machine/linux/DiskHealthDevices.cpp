#include "machine/linux/DiskHealthDevices.h"

#include <fcntl.h>
#include <linux/nvme_ioctl.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <thread>
#include <variant>
#include <vector>

#include "base/Error.h"
#include "machine/DiskHealthLogs.h"
#include "machine/linux/AtaPassThrough.h"

namespace brask::machine::os_linux {
namespace {

using Clock = std::chrono::steady_clock;

std::string SystemReason(int error) {
  return std::strerror(error);
}

// What the reader of one disk is given: its device, for messages, and the end of its bound.
struct Budget {
  std::string where;
  std::chrono::milliseconds bound;
  Clock::time_point deadline;

  [[noreturn]] void TimedOut() const {
    throw base::Error(where + ": no answer within " + std::to_string(bound.count()) + " ms");
  }
  // What the next command may still take; past the deadline the disk has had its time.
  unsigned LeftMilliseconds() const {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) TimedOut();
    return static_cast<unsigned>(left.count());
  }
};

class Device {
 public:
  // Opened for reading without waiting (a device that would hold an open, or a FIFO, answers at
  // once): base::AccessDenied for a user the device is not open to (the disks' device files are
  // root's), base::Error otherwise.
  explicit Device(const std::filesystem::path& device)
      : fd_(::open(device.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
    if (fd_ >= 0) return;
    const int error = errno;
    const std::string message = device.string() + ": " + SystemReason(error);
    if (error == EACCES || error == EPERM) throw base::AccessDenied(message);
    throw base::Error(message);
  }
  ~Device() { ::close(fd_); }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

constexpr uint8_t kNvmeGetLogPage = 0x02, kNvmeHealthLog = 0x02;
constexpr uint32_t kAllNamespaces = 0xFFFFFFFF;

DiskHealth ReadNvme(const std::string& name, const Budget& budget) {
  const Device device(budget.where);
  std::array<uint8_t, 512> log{};
  // Get Log Page through the kernel's admin passthrough, with its timeout: the controller's
  // health log for all namespaces (a namespace's own log is optional), the dword count less one
  // in the upper half of dword 10.
  nvme_admin_cmd command{};
  command.opcode = kNvmeGetLogPage;
  command.nsid = kAllNamespaces;
  command.addr = reinterpret_cast<uintptr_t>(log.data());
  command.data_len = static_cast<uint32_t>(log.size());
  command.cdw10 = ((static_cast<uint32_t>(log.size() / 4) - 1) << 16) | kNvmeHealthLog;
  command.timeout_ms = budget.LeftMilliseconds();
  const int status = ::ioctl(device.fd(), NVME_IOCTL_ADMIN_CMD, &command);
  if (status < 0) {
    // The kernel ends a command it had to abort as interrupted.
    if (errno == EINTR) budget.TimedOut();
    throw base::Error(budget.where + ": the health log: " + SystemReason(errno));
  }
  if (status > 0) {
    throw base::Error(budget.where + ": the drive refused the health log (status " +
                      std::to_string(status) + ")");
  }
  DiskHealth health = ParseNvmeHealthLog(log, budget.where);
  health.disk = name;
  return health;
}

constexpr uint8_t kCheckCondition = 0x02;
constexpr uint16_t kHostTimedOut = 0x03;  // DID_TIME_OUT: the kernel aborted the command

struct PassThroughAnswer {
  std::vector<uint8_t> data;
  std::array<uint8_t, 32> sense{};
  size_t senseLength = 0;
};

// One SMART command through SG_IO within what is left of the bound.
PassThroughAnswer SendSmart(const Device& device, uint8_t feature, const Budget& budget,
                            const char* what) {
  PassThroughAnswer answer;
  std::array<uint8_t, 16> cdb = SmartCommandBlock(feature);
  const bool dataIn = feature != kSmartReturnStatus;
  if (dataIn) answer.data.resize(512);
  sg_io_hdr_t io{};
  io.interface_id = 'S';
  io.dxfer_direction = dataIn ? SG_DXFER_FROM_DEV : SG_DXFER_NONE;
  io.cmd_len = static_cast<unsigned char>(cdb.size());
  io.cmdp = cdb.data();
  io.dxfer_len = static_cast<unsigned>(answer.data.size());
  io.dxferp = answer.data.empty() ? nullptr : answer.data.data();
  io.mx_sb_len = static_cast<unsigned char>(answer.sense.size());
  io.sbp = answer.sense.data();
  io.timeout = budget.LeftMilliseconds();
  if (::ioctl(device.fd(), SG_IO, &io) != 0) {
    if (errno == ETIMEDOUT) budget.TimedOut();
    throw base::Error(budget.where + ": " + what + ": " + SystemReason(errno));
  }
  if (io.host_status == kHostTimedOut) budget.TimedOut();
  answer.senseLength = std::min<size_t>(io.sb_len_wr, answer.sense.size());
  const std::span<const uint8_t> sense(answer.sense.data(), answer.senseLength);
  // A data command passes with GOOD status; RETURN STATUS's registers come with CHECK CONDITION.
  const bool registersBack = !dataIn && io.status == kCheckCondition && ReturnedRegisters(sense);
  if (io.host_status != 0 || (io.status != 0 && !registersBack)) {
    std::string cause =
        "status " + std::to_string(io.status) + ", host status " + std::to_string(io.host_status);
    if (sense.size() >= 3 && (sense[0] & 0x7F) >= 0x72) {
      cause += ", sense key " + std::to_string(sense[1] & 0x0F);
    } else if (sense.size() >= 3) {
      cause += ", sense key " + std::to_string(sense[2] & 0x0F);
    }
    throw base::Error(budget.where + ": " + what + ": the drive refused the command (" + cause +
                      ")");
  }
  return answer;
}

DiskHealth ReadAta(const std::string& name, const Budget& budget) {
  const Device device(budget.where);
  const auto data = SendSmart(device, kSmartReadData, budget, "the SMART data").data;
  const auto thresholds =
      SendSmart(device, kSmartReadThresholds, budget, "the SMART thresholds").data;
  const auto attributes = ParseAtaSmartTables(data, thresholds, budget.where);
  DiskHealth health;
  health.disk = name;
  health.protocol = DiskHealthProtocol::Ata;
  // The drive's own verdict; where its registers do not come back (some controllers, QEMU's
  // AHCI), the attributes' (as smartctl does).
  std::optional<bool> verdict;
  try {
    const auto status = SendSmart(device, kSmartReturnStatus, budget, "the SMART status");
    const auto registers =
        ReturnedRegisters(std::span<const uint8_t>(status.sense.data(), status.senseLength));
    if (registers) verdict = SmartStatusFromRegisters(*registers);
  } catch (const base::Error&) {
  }
  health.passed = verdict.value_or(AtaAttributesPass(attributes));
  ApplyAtaAttributes(attributes, health);
  return health;
}

bool IsNvmeName(const std::string& name) {
  return name.rfind("nvme", 0) == 0;
}

}  // namespace

DiskHealth ReadDiskHealth(const std::string& name, const std::filesystem::path& device,
                          std::chrono::milliseconds bound) {
  const Budget budget{device.string(), bound, Clock::now() + bound};
  return IsNvmeName(name) ? ReadNvme(name, budget) : ReadAta(name, budget);
}

DiskHealthReadout ReadAllDiskHealth(const std::vector<DiskFacts>& disks,
                                    const std::filesystem::path& dev,
                                    std::chrono::milliseconds boundPerDisk) {
  std::vector<std::string> names;
  for (const DiskFacts& disk : disks) {
    if (disk.name && (disk.interfaceType == "NVMe" || disk.interfaceType == "SATA"))
      names.push_back(*disk.name);
  }

  // Each disk on a thread of its own, so that the bounds run side by side; every command ends
  // within its disk's bound, so every thread is joined by then.
  struct Refused {};
  using Outcome = std::variant<DiskHealth, Refused, std::string>;
  std::vector<Outcome> outcomes(names.size());
  {
    std::vector<std::jthread> readers;
    for (size_t i = 0; i < names.size(); ++i) {
      readers.emplace_back([&, i] {
        try {
          outcomes[i] = ReadDiskHealth(names[i], dev / names[i], boundPerDisk);
        } catch (const base::AccessDenied&) {
          outcomes[i] = Refused{};
        } catch (const std::exception& fault) {
          outcomes[i] = std::string(fault.what());
        }
      });
    }
  }

  DiskHealthReadout readout;
  for (Outcome& outcome : outcomes) {
    if (auto* health = std::get_if<DiskHealth>(&outcome)) {
      readout.disks.push_back(std::move(*health));
    } else if (std::holds_alternative<Refused>(outcome)) {
      readout.needsAdministrator = true;
    } else {
      readout.warnings.push_back(std::get<std::string>(std::move(outcome)));
    }
  }
  return readout;
}

}  // namespace brask::machine::os_linux
