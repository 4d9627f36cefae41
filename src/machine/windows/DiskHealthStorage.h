#pragma once
// What the disk health reader asks of the storage driver, each answer as Windows gives it (a
// system error code, 0 for success, and the bytes), so that tests answer as a real Windows does.
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace brask::machine::os_windows {

// STORAGE_BUS_TYPE values the reader tells apart.
inline constexpr uint32_t kBusAta = 0x03, kBusSata = 0x0B, kBusNvme = 0x11;

template <typename T>
struct StorageAnswer {
  uint32_t error = 0;  // GetLastError's code; 0: the value is there
  T value{};
};

enum class SmartTable { Attributes, Thresholds };

class StorageDrive {
 public:
  virtual ~StorageDrive() = default;
  // IOCTL_STORAGE_QUERY_PROPERTY, StorageDeviceProperty: the descriptor's BusType.
  virtual StorageAnswer<uint32_t> BusType() = 0;
  // IOCTL_STORAGE_QUERY_PROPERTY, StorageDeviceProtocolSpecificProperty: the NVMe log page 02h
  // (SMART / Health Information) as the drive gave it.
  virtual StorageAnswer<std::vector<uint8_t>> NvmeHealthLog() = 0;
  // SMART_RCV_DRIVE_DATA with READ ATTRIBUTES or READ THRESHOLDS: the 512-byte table.
  virtual StorageAnswer<std::vector<uint8_t>> SmartTableData(SmartTable table) = 0;
  // SMART_SEND_DRIVE_COMMAND with RETURN SMART STATUS: the drive's verdict, true when it passes;
  // an error code ERROR_INVALID_DATA when the registers give neither answer.
  virtual StorageAnswer<bool> SmartStatus() = 0;
};

class StorageDrives {
 public:
  virtual ~StorageDrives() = default;
  // CreateFileW of \\.\PhysicalDrive<number> for reading and writing, as the drive's own
  // commands need: ERROR_FILE_NOT_FOUND where there is no such drive, ERROR_ACCESS_DENIED for
  // a user without administrator rights. Every request of the drive ends by `deadline`: one
  // still pending then is cancelled and answers ERROR_TIMEOUT.
  virtual StorageAnswer<std::unique_ptr<StorageDrive>> Open(
      unsigned number, std::chrono::steady_clock::time_point deadline) = 0;
};

std::unique_ptr<StorageDrives> CreateWindowsStorageDrives();

}  // namespace brask::machine::os_windows
