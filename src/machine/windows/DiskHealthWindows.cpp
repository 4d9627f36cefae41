#include "machine/windows/DiskHealthWindows.h"

#include <windows.h>

#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "base/Error.h"
#include "machine/DiskHealthLogs.h"
#include "machine/ReadWithin.h"
#include "platform/windows/SystemError.h"

namespace brask::machine::os_windows {
namespace {

constexpr unsigned kDriveNumbers = 32;

std::string DriveName(unsigned number) {
  return "\\\\.\\PHYSICALDRIVE" + std::to_string(number);
}

[[noreturn]] void Fail(const std::string& drive, const char* what, uint32_t error) {
  throw base::Error(drive + ": " + what + ": " + platform::os_windows::SystemErrorText(error));
}

// Nothing: no such drive, or one on a bus that passes no health on.
struct NoHealth {};
struct Refused {};
using Outcome = std::variant<DiskHealth, NoHealth, Refused, std::string>;

Outcome ReadDrive(StorageDrives& drives, unsigned number) {
  const std::string name = DriveName(number);
  auto opened = drives.Open(number);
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
  // Each drive on a thread of its own, so that every bound runs at the same time. A read left
  // behind keeps `drives` alive through its own reference.
  std::vector<std::optional<Outcome>> outcomes(kDriveNumbers);
  std::vector<std::thread> readers;
  for (unsigned number = 0; number < kDriveNumbers; ++number) {
    readers.emplace_back([&outcomes, drives, number, boundPerDisk] {
      outcomes[number] = ReadWithin<Outcome>(boundPerDisk, [drives, number]() -> Outcome {
        try {
          return ReadDrive(*drives, number);
        } catch (const base::Error& fault) {
          return std::string(fault.what());
        }
      });
    });
  }
  for (auto& reader : readers) reader.join();

  DiskHealthReadout readout;
  for (unsigned number = 0; number < kDriveNumbers; ++number) {
    const auto& outcome = outcomes[number];
    if (!outcome) {
      readout.warnings.push_back(DriveName(number) + ": no answer within " +
                                 std::to_string(boundPerDisk.count()) + " ms");
    } else if (const auto* health = std::get_if<DiskHealth>(&*outcome)) {
      readout.disks.push_back(*health);
    } else if (std::holds_alternative<Refused>(*outcome)) {
      readout.needsAdministrator = true;
    } else if (const auto* warning = std::get_if<std::string>(&*outcome)) {
      readout.warnings.push_back(*warning);
    }
  }
  return readout;
}

}  // namespace brask::machine::os_windows
