#include "machine/windows/DiskHealthWindows.h"

#include <windows.h>

#include <exception>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "base/Error.h"
#include "machine/DiskHealthLogs.h"
#include "platform/windows/SystemError.h"

namespace brask::machine::os_windows {
namespace {

constexpr unsigned kDriveNumbers = 32;

std::string DriveName(unsigned number) {
  return "\\\\.\\PHYSICALDRIVE" + std::to_string(number);
}

std::string NoAnswer(const std::string& drive, std::chrono::milliseconds bound) {
  return drive + ": no answer within " + std::to_string(bound.count()) + " ms";
}

// The drive's read gives up at its bound: the storage answers ERROR_TIMEOUT then.
struct TimedOut {};

[[noreturn]] void Fail(const std::string& drive, const char* what, uint32_t error) {
  if (error == ERROR_TIMEOUT) throw TimedOut{};
  throw base::Error(drive + ": " + what + ": " + platform::os_windows::SystemErrorText(error));
}

// Nothing: no such drive, or one on a bus that passes no health on.
struct NoHealth {};
struct Refused {};
using Outcome = std::variant<NoHealth, DiskHealth, Refused, std::string>;

Outcome ReadDrive(StorageDrives& drives, unsigned number,
                  std::chrono::steady_clock::time_point deadline) {
  const std::string name = DriveName(number);
  auto opened = drives.Open(number, deadline);
  if (opened.error == ERROR_FILE_NOT_FOUND || opened.error == ERROR_PATH_NOT_FOUND)
    return NoHealth{};
  if (opened.error == ERROR_ACCESS_DENIED) return Refused{};
  if (opened.error != 0) Fail(name, "cannot be opened", opened.error);
  StorageDrive& drive = *opened.value;

  const auto bus = drive.BusType();
  if (bus.error != 0) Fail(name, "its bus", bus.error);
  DiskHealth health;
  if (bus.value == kBusNvme) {
    const auto log = drive.NvmeHealthLog();
    if (log.error != 0) Fail(name, "the NVMe health log", log.error);
    health = ParseNvmeHealthLog(log.value, name);
  } else if (bus.value == kBusSata || bus.value == kBusAta) {
    const auto data = drive.SmartTableData(SmartTable::Attributes);
    if (data.error != 0) Fail(name, "the SMART data", data.error);
    const auto thresholds = drive.SmartTableData(SmartTable::Thresholds);
    if (thresholds.error != 0) Fail(name, "the SMART thresholds", thresholds.error);
    health.protocol = DiskHealthProtocol::Ata;
    const auto attributes = ParseAtaSmartTables(data.value, thresholds.value, name);
    ApplyAtaAttributes(attributes, health);
    // The drive's own verdict; where it does not come back, the attributes' (as smartctl does).
    const auto status = drive.SmartStatus();
    health.passed = status.error == 0 ? status.value : AtaAttributesPass(attributes);
  } else {
    return NoHealth{};
  }
  health.disk = name;
  return health;
}

}  // namespace

DiskHealthReadout ReadAllDiskHealth(std::shared_ptr<StorageDrives> drives,
                                    std::chrono::milliseconds boundPerDisk) {
  // Each drive on a thread of its own, so that the bounds run side by side; every request ends
  // by its drive's deadline, so every thread is joined by then.
  const auto deadline = std::chrono::steady_clock::now() + boundPerDisk;
  std::vector<Outcome> outcomes(kDriveNumbers);
  {
    std::vector<std::jthread> readers;
    for (unsigned number = 0; number < kDriveNumbers; ++number) {
      readers.emplace_back([&, number] {
        try {
          outcomes[number] = ReadDrive(*drives, number, deadline);
        } catch (const TimedOut&) {
          outcomes[number] = NoAnswer(DriveName(number), boundPerDisk);
        } catch (const std::exception& fault) {
          outcomes[number] = std::string(fault.what());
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
    } else if (auto* warning = std::get_if<std::string>(&outcome)) {
      readout.warnings.push_back(std::move(*warning));
    }
  }
  return readout;
}

}  // namespace brask::machine::os_windows
