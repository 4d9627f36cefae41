// The storage driver's answers through DeviceIoControl on \\.\PhysicalDriveN.
#include <windows.h>
#include <winioctl.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "machine/windows/DiskHealthStorage.h"
#include "machine/windows/OverlappedControl.h"

namespace brask::machine::os_windows {
namespace {

// Serves both the NVMe log page and each SMART table, as both are 512 bytes long. NvmeHealthLog
// and SmartTableData refuse a shorter answer instead of passing on a partial one.
constexpr DWORD kLogSize = 512;
constexpr BYTE kNvmeHealthLogPage = 0x02;

// Owns the handle it is given, which must be opened with FILE_FLAG_OVERLAPPED because ControlUntil
// waits through an OVERLAPPED. The deadline is one point in time for the whole drive, not a bound
// per request: time spent on the bus query is no longer there for the SMART tables.
class WindowsDrive : public StorageDrive {
 public:
  WindowsDrive(HANDLE handle, std::chrono::steady_clock::time_point deadline)
      : handle_(handle), deadline_(deadline) {}
  ~WindowsDrive() override { CloseHandle(handle_); }
  // A copy would close the same handle a second time.
  WindowsDrive(const WindowsDrive&) = delete;
  WindowsDrive& operator=(const WindowsDrive&) = delete;

  StorageAnswer<uint32_t> BusType() override {
    StorageAnswer<uint32_t> answer;
    STORAGE_PROPERTY_QUERY query{};
    query.PropertyId = StorageDeviceProperty;
    query.QueryType = PropertyStandardQuery;
    std::vector<BYTE> buffer(1024);
    if (!Control(IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, buffer, answer.error)) {
      return answer;
    }
    // Control has cut the buffer to what the driver returned, so its size now tells whether the
    // whole fixed part of the descriptor arrived.
    if (buffer.size() < sizeof(STORAGE_DEVICE_DESCRIPTOR)) {
      answer.error = ERROR_INVALID_DATA;
      return answer;
    }
    STORAGE_DEVICE_DESCRIPTOR descriptor;
    std::memcpy(&descriptor, buffer.data(), sizeof descriptor);
    answer.value = static_cast<uint32_t>(descriptor.BusType);
    return answer;
  }

  StorageAnswer<std::vector<uint8_t>> NvmeHealthLog() override {
    StorageAnswer<std::vector<uint8_t>> answer;
    // The query, its protocol request right behind it, and room for the log page after that.
    constexpr size_t kRequestAt = offsetof(STORAGE_PROPERTY_QUERY, AdditionalParameters);
    // The request starts at AdditionalParameters, so it overlaps the end of the query struct: 8
    // bytes of query head + 40 of request + 512 of log = 560 bytes.
    constexpr size_t kSize = kRequestAt + sizeof(STORAGE_PROTOCOL_SPECIFIC_DATA) + kLogSize;
    std::vector<BYTE> buffer(kSize);
    STORAGE_PROPERTY_QUERY query{};
    query.PropertyId = StorageDeviceProtocolSpecificProperty;
    query.QueryType = PropertyStandardQuery;
    STORAGE_PROTOCOL_SPECIFIC_DATA request{};
    request.ProtocolType = ProtocolTypeNvme;
    request.DataType = NVMeDataTypeLogPage;
    request.ProtocolDataRequestValue = kNvmeHealthLogPage;
    request.ProtocolDataRequestSubValue = 0;
    // The offset counts from the start of the request itself, so its own size puts the log
    // directly behind it.
    request.ProtocolDataOffset = sizeof(STORAGE_PROTOCOL_SPECIFIC_DATA);
    request.ProtocolDataLength = kLogSize;
    std::memcpy(buffer.data(), &query, kRequestAt);
    std::memcpy(buffer.data() + kRequestAt, &request, sizeof request);
    // Sent from a copy, because the driver writes its answer into `buffer` and Control then
    // resizes it.
    std::vector<BYTE> in = buffer;
    if (!Control(IOCTL_STORAGE_QUERY_PROPERTY, in.data(), static_cast<DWORD>(in.size()), buffer,
                 answer.error)) {
      return answer;
    }
    // The answer: a STORAGE_PROTOCOL_DATA_DESCRIPTOR whose protocol data says where the log is.
    constexpr size_t kDataAt = offsetof(STORAGE_PROTOCOL_DATA_DESCRIPTOR, ProtocolSpecificData);
    if (buffer.size() < kDataAt + sizeof(STORAGE_PROTOCOL_SPECIFIC_DATA)) {
      answer.error = ERROR_INVALID_DATA;
      return answer;
    }
    STORAGE_PROTOCOL_SPECIFIC_DATA data;
    std::memcpy(&data, buffer.data() + kDataAt, sizeof data);
    // Relative to the protocol data again, not to the buffer: 8 + an offset of 40 gives 48, and 48
    // + 512 = 560 just fits.
    const size_t at = kDataAt + data.ProtocolDataOffset;
    // Offset and length are the driver's, so they are checked before the copy. `at < kDataAt`
    // catches a sum that wrapped around where size_t has 32 bits.
    if (data.ProtocolDataLength < kLogSize || at < kDataAt || at + kLogSize > buffer.size()) {
      answer.error = ERROR_INVALID_DATA;
      return answer;
    }
    answer.value.assign(buffer.begin() + static_cast<std::ptrdiff_t>(at),
                        buffer.begin() + static_cast<std::ptrdiff_t>(at + kLogSize));
    return answer;
  }

  StorageAnswer<std::vector<uint8_t>> SmartTableData(SmartTable table) override {
    StorageAnswer<std::vector<uint8_t>> answer;
    SENDCMDINPARAMS in =
        SmartCommand(table == SmartTable::Attributes ? READ_ATTRIBUTES : READ_THRESHOLDS);
    in.cBufferSize = kLogSize;
    constexpr size_t kDataAt = offsetof(SENDCMDOUTPARAMS, bBuffer);
    std::vector<BYTE> buffer(kDataAt + kLogSize);
    // SENDCMDINPARAMS ends in a one-byte placeholder for data to send; these commands send none,
    // so that byte is left out of the size.
    if (!Control(SMART_RCV_DRIVE_DATA, &in, sizeof in - 1, buffer, answer.error)) return answer;
    if (buffer.size() < kDataAt + kLogSize) {
      answer.error = ERROR_INVALID_DATA;
      return answer;
    }
    answer.value.assign(buffer.begin() + kDataAt, buffer.begin() + kDataAt + kLogSize);
    return answer;
  }

  // The value is already false before the drive has answered, so it is a verdict only while the
  // error is 0.
  StorageAnswer<bool> SmartStatus() override {
    StorageAnswer<bool> answer;
    // cBufferSize stays 0 because the command transfers no data block; the answer is the register
    // set that comes back in bBuffer.
    SENDCMDINPARAMS in = SmartCommand(RETURN_SMART_STATUS);
    constexpr size_t kRegistersAt = offsetof(SENDCMDOUTPARAMS, bBuffer);
    std::vector<BYTE> buffer(kRegistersAt + sizeof(IDEREGS));
    if (!Control(SMART_SEND_DRIVE_COMMAND, &in, sizeof in - 1, buffer, answer.error)) return answer;
    if (buffer.size() < kRegistersAt + sizeof(IDEREGS)) {
      answer.error = ERROR_INVALID_DATA;
      return answer;
    }
    IDEREGS registers;
    std::memcpy(&registers, buffer.data() + kRegistersAt, sizeof registers);
    // The drive leaves 4Fh C2h in the cylinder registers while it passes, F4h 2Ch once a
    // threshold is exceeded.
    if (registers.bCylLowReg == SMART_CYL_LOW && registers.bCylHighReg == SMART_CYL_HI) {
      answer.value = true;
    } else if (registers.bCylLowReg == 0xF4 && registers.bCylHighReg == 0x2C) {
      answer.value = false;
    } else {
      // Any other register pair is no verdict. ReadDrive takes an error here, a timeout included,
      // as the sign to judge by the attributes instead.
      answer.error = ERROR_INVALID_DATA;
    }
    return answer;
  }

 private:
  // Fills the registers the SMART commands share; only the feature differs. The cylinder pair is
  // the signature ATA requires for SMART commands, and SmartStatus looks for the same pair in the
  // answer.
  static SENDCMDINPARAMS SmartCommand(BYTE feature) {
    SENDCMDINPARAMS in{};
    in.irDriveRegs.bFeaturesReg = feature;
    in.irDriveRegs.bSectorCountReg = 1;
    in.irDriveRegs.bSectorNumberReg = 1;
    in.irDriveRegs.bCylLowReg = SMART_CYL_LOW;
    in.irDriveRegs.bCylHighReg = SMART_CYL_HI;
    in.irDriveRegs.bDriveHeadReg = 0xA0;
    in.irDriveRegs.bCommandReg = SMART_CMD;
    return in;
  }

  // DeviceIoControl into `out`, cut to what the driver returned, by the drive's deadline.
  bool Control(DWORD code, const void* in, DWORD inSize, std::vector<BYTE>& out, uint32_t& error) {
    // On failure `out` keeps its full size, so callers must look at the result before they use its
    // bytes.
    error = ControlUntil(handle_, code, in, inSize, out, deadline_);
    return error == 0;
  }

  HANDLE handle_;
  std::chrono::steady_clock::time_point deadline_;
};

// Holds no state, so the reader threads of ReadAllDiskHealth can call Open on one object at the
// same time.
class WindowsDrives : public StorageDrives {
 public:
  StorageAnswer<std::unique_ptr<StorageDrive>> Open(
      unsigned number, std::chrono::steady_clock::time_point deadline) override {
    StorageAnswer<std::unique_ptr<StorageDrive>> answer;
    const std::wstring path = L"\\\\.\\PhysicalDrive" + std::to_wstring(number);
    // Sharing both ways is needed because a disk in use is normally open elsewhere.
    // FILE_FLAG_OVERLAPPED lets a request stay pending, without which ControlUntil could not give
    // up at the deadline.
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      answer.error = GetLastError();
      // An error of 0 would read as success, and ReadDrive would then dereference a null drive.
      if (answer.error == 0) answer.error = ERROR_GEN_FAILURE;
      return answer;
    }
    answer.value = std::make_unique<WindowsDrive>(handle, deadline);
    return answer;
  }
};

}  // namespace

std::unique_ptr<StorageDrives> CreateWindowsStorageDrives() {
  return std::make_unique<WindowsDrives>();
}

}  // namespace brask::machine::os_windows
