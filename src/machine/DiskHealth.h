#pragma once
// The health of one physical disk as the drive itself states it: its overall verdict, how long
// it has run, its wear and its temperature. Every member is a fact the drive gives: one it does
// not give stays empty, never 0.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brask::machine {

enum class DiskHealthProtocol { Nvme, Ata };

struct DiskHealth {
  std::string disk;  // the system's name of the disk: "nvme0n1", "sda", "\\.\PHYSICALDRIVE0"
  DiskHealthProtocol protocol = DiskHealthProtocol::Ata;
  // The drive's own verdict: SMART RETURN STATUS for ATA, no critical warning bit for NVMe.
  std::optional<bool> passed;
  std::optional<uint8_t> criticalWarning;  // NVMe: the health log's bits, 0 when all is well
  std::optional<uint64_t> powerOnHours;
  std::optional<int> temperatureCelsius;
  // Wear. NVMe: Percentage Used (may pass 100); available spare and its threshold in percent.
  std::optional<unsigned> percentageUsed;
  std::optional<unsigned> availableSparePercent;
  std::optional<unsigned> availableSpareThresholdPercent;
  // ATA: the raw counts of the attributes the drive reports (5, 197, 198).
  std::optional<uint64_t> reallocatedSectors;
  std::optional<uint64_t> pendingSectors;
  std::optional<uint64_t> uncorrectableSectors;
  // NVMe: Media and Data Integrity Errors, Unsafe Shutdowns.
  std::optional<uint64_t> mediaErrors;
  std::optional<uint64_t> unsafeShutdowns;
};

// How long one disk's health may take on every reading of the machine: a sleeping disk
// spins up within it; a disk that does not answer costs no more, the disks read side by side.
inline constexpr std::chrono::milliseconds kDiskHealthBound{10000};

// What the health read of all disks gave: the disks that answered, one warning for each that did
// not (naming the disk and the cause), and whether the system refused for lack of rights.
struct DiskHealthReadout {
  std::vector<DiskHealth> disks;
  std::vector<std::string> warnings;
  // Windows: the disks are opened only for an administrator; the report says so.
  bool needsAdministrator = false;
};

}  // namespace brask::machine
