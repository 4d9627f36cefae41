#pragma once
// The physical disks the kernel lists in <sys>/block. An entry without a device behind it
// (loop, ram, zram, device-mapper, md, nbd: all of /sys/devices/virtual), a partition and an
// optical drive (sr) is no physical disk and is left out, nor is a hidden path of a
// multipath NVMe namespace (nvme0c0n1).
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace brask::platform::os_linux {

enum class DiskBus { Unknown, NVMe, SATA, SAS, SCSI, USB, SD, MMC, Virtio };

struct BlockDisk {
  std::string name;  // "nvme0n1", "sda"
  std::optional<std::string> model, serialNumber, firmwareRevision;
  std::optional<uint64_t> sizeBytes;  // none when the kernel says 0: no medium in the drive
  DiskBus bus = DiskBus::Unknown;
  // Solid state (true) or spinning (false), where the kernel knows: its rotational flag on
  // ATA, SAS, SCSI and MMC disks, always solid for NVMe. Behind USB bridges and virtio the
  // flag is only the kernel's default.
  std::optional<bool> solidState;
  bool removable = false;  // the medium comes out (the kernel's removable flag)
};

// The facts only one of the disk classes gives, each found only when asked for; left unknown
// (solidState) or false (removable) otherwise.
struct BlockDiskFacts {
  bool solidState = true;
  bool removable = true;
};

// In name order, numbers by their value (nvme2n1 before nvme10n1).
std::vector<BlockDisk> ListBlockDisks(const std::filesystem::path& sysRoot,
                                      const BlockDiskFacts& wanted = {});

// The disks as one locator's queries share them: listed by the first that asks, with both
// flags, so that asking for both disk classes reads them once.
struct LocatorScans {
  std::mutex lock;
  std::optional<std::vector<BlockDisk>> disks;
};

}  // namespace brask::platform::os_linux
