#pragma once
// The health of the machine's SATA/ATA and NVMe disks through the storage driver.
#include <chrono>
#include <memory>

#include "machine/DiskHealth.h"
#include "machine/windows/DiskHealthStorage.h"

namespace brask::machine::os_windows {

// The physical drives \\.\PhysicalDrive0 to 31 that exist, each read on its own within
// `boundPerDisk`: NVMe drives' health log; SATA and ATA drives' SMART attributes, thresholds and
// status (where the status does not come back, the attributes' verdict). Drives on other buses
// (USB, RAID, virtual) are left out. Drives refused for lack of administrator rights set
// needsAdministrator and give no warning of their own; any other failure, or no answer within
// the bound, gives a warning naming the drive.
DiskHealthReadout ReadAllDiskHealth(std::shared_ptr<StorageDrives> drives,
                                    std::chrono::milliseconds boundPerDisk);

}  // namespace brask::machine::os_windows
