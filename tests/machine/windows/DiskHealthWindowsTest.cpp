// Disk health through fake storage drivers answering as Windows does: an NVMe and a SATA drive,
// drives on other buses, a user without administrator rights, a drive that never answers; and
// the running system (under Wine: whatever it gives, without an error). A drive that does not
// answer is a named pipe waiting for a client, a request that ends only when it is cancelled.
#include <windows.h>
#include <winioctl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <numeric>
#include <thread>

#include "machine/windows/DiskHealthWindows.h"
#include "machine/windows/OverlappedControl.h"

namespace brask::machine::os_windows {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

Bytes NvmeLog() {
  Bytes log(512, 0);
  log[1] = 0x43;  // 323 K: 50 Celsius
  log[2] = 0x01;
  log[3] = 100;
  log[5] = 3;
  log[128] = 200;  // power-on hours
  return log;
}

// SMART tables with one attribute, 9 (power-on hours), and the threshold table.
Bytes SmartBytes(bool thresholds) {
  Bytes t(512, 0);
  t[0] = 0x10;
  t[2] = 9;
  if (thresholds) {
    t[3] = 0;
  } else {
    t[5] = 100;
    t[7] = 0x39;  // 1337 hours
    t[8] = 0x05;
  }
  t[511] = static_cast<uint8_t>(256 - std::accumulate(t.begin(), t.end() - 1, 0u) % 256);
  return t;
}

// The pipe driver's "wait for a client" request (ntifs.h, which user programs do not include).
constexpr DWORD FSCTL_PIPE_LISTEN =
    CTL_CODE(FILE_DEVICE_NAMED_PIPE, 2, METHOD_BUFFERED, FILE_ANY_ACCESS);

// A named pipe's server end, opened for overlapped requests: FSCTL_PIPE_LISTEN on it waits for
// a client that never comes, until the request is cancelled.
struct ListeningPipe {
  std::wstring name;
  HANDLE handle = INVALID_HANDLE_VALUE;
  ListeningPipe() {
    static std::atomic<unsigned> count = 0;
    name = L"\\\\.\\pipe\\brask-silent-drive-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(++count);
    handle = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                              PIPE_TYPE_BYTE | PIPE_WAIT, 1, 512, 512, 0, nullptr);
  }
  ~ListeningPipe() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
  ListeningPipe(const ListeningPipe&) = delete;
  ListeningPipe& operator=(const ListeningPipe&) = delete;
};

struct FakeDrive : StorageDrive {
  uint32_t bus = kBusNvme;
  StorageAnswer<Bytes> log{0, NvmeLog()};
  StorageAnswer<bool> status{0, true};
  // Set: the bus query is a request the pipe never answers, sent as the real drive sends its own.
  std::shared_ptr<ListeningPipe> silent;
  std::chrono::steady_clock::time_point deadline;

  StorageAnswer<uint32_t> BusType() override {
    if (silent) {
      Bytes out;
      const uint32_t error =
          ControlUntil(silent->handle, FSCTL_PIPE_LISTEN, nullptr, 0, out, deadline);
      if (error != 0) return {error, 0};
    }
    return {0, bus};
  }
  StorageAnswer<Bytes> NvmeHealthLog() override { return log; }
  StorageAnswer<Bytes> SmartTableData(SmartTable table) override {
    return {0, SmartBytes(table == SmartTable::Thresholds)};
  }
  StorageAnswer<bool> SmartStatus() override { return status; }
};

struct FakeDrives : StorageDrives {
  std::map<unsigned, FakeDrive> drives;
  uint32_t openError = 0;  // for every drive there is: ERROR_ACCESS_DENIED for a user

  StorageAnswer<std::unique_ptr<StorageDrive>> Open(
      unsigned number, std::chrono::steady_clock::time_point deadline) override {
    const auto it = drives.find(number);
    if (it == drives.end()) return {ERROR_FILE_NOT_FOUND, nullptr};
    if (openError != 0) return {openError, nullptr};
    auto drive = std::make_unique<FakeDrive>(it->second);
    drive->deadline = deadline;
    return {0, std::move(drive)};
  }
};

TEST(DiskHealthWindowsTest, NvmeAndSataDrivesReadAndOtherBusesAreLeftOut) {
  auto fake = std::make_shared<FakeDrives>();
  fake->drives[0].bus = kBusNvme;
  fake->drives[1].bus = kBusSata;
  fake->drives[1].status = {0, false};
  fake->drives[2].bus = 0x07;  // USB
  fake->drives[3].bus = kBusAta;
  fake->drives[3].status = {ERROR_INVALID_DATA, false};  // no registers: the attributes decide
  fake->drives[4].bus = kBusNvme;
  fake->drives[4].log = {ERROR_INVALID_FUNCTION, {}};  // a driver without the query

  const DiskHealthReadout readout = ReadAllDiskHealth(fake, 2000ms);
  EXPECT_FALSE(readout.needsAdministrator);
  ASSERT_EQ(readout.disks.size(), 3u);
  EXPECT_EQ(readout.disks[0].disk, "\\\\.\\PHYSICALDRIVE0");
  EXPECT_EQ(readout.disks[0].protocol, DiskHealthProtocol::Nvme);
  EXPECT_EQ(readout.disks[0].temperatureCelsius, 50);
  EXPECT_EQ(readout.disks[0].percentageUsed, 3u);
  EXPECT_EQ(readout.disks[0].powerOnHours, 200u);
  EXPECT_EQ(readout.disks[1].disk, "\\\\.\\PHYSICALDRIVE1");
  EXPECT_EQ(readout.disks[1].protocol, DiskHealthProtocol::Ata);
  EXPECT_EQ(readout.disks[1].passed, false);
  EXPECT_EQ(readout.disks[1].powerOnHours, 1337u);
  EXPECT_EQ(readout.disks[2].disk, "\\\\.\\PHYSICALDRIVE3");
  EXPECT_EQ(readout.disks[2].passed, true);
  ASSERT_EQ(readout.warnings.size(), 1u);
  EXPECT_EQ(readout.warnings[0].rfind("\\\\.\\PHYSICALDRIVE4: the NVMe health log: ", 0), 0u)
      << readout.warnings[0];
}

TEST(DiskHealthWindowsTest, AUserWithoutAdministratorRightsIsToldOnceAndNothingElseChanges) {
  auto fake = std::make_shared<FakeDrives>();
  fake->drives[0].bus = kBusNvme;
  fake->drives[1].bus = kBusSata;
  fake->openError = ERROR_ACCESS_DENIED;
  const DiskHealthReadout readout = ReadAllDiskHealth(fake, 2000ms);
  EXPECT_TRUE(readout.needsAdministrator);
  EXPECT_TRUE(readout.disks.empty());
  EXPECT_TRUE(readout.warnings.empty());
}

TEST(DiskHealthWindowsTest, ADriveThatNeverAnswersCostsOnlyItsOwnHealthWithinItsBound) {
  auto fake = std::make_shared<FakeDrives>();
  fake->drives[0].bus = kBusNvme;
  fake->drives[1].silent = std::make_shared<ListeningPipe>();
  fake->drives[2].silent = std::make_shared<ListeningPipe>();
  ASSERT_NE(fake->drives[1].silent->handle, INVALID_HANDLE_VALUE) << GetLastError();
  const auto started = std::chrono::steady_clock::now();
  const DiskHealthReadout readout = ReadAllDiskHealth(fake, 300ms);
  const auto took = std::chrono::steady_clock::now() - started;
  ASSERT_EQ(readout.disks.size(), 1u);
  EXPECT_EQ(readout.disks[0].disk, "\\\\.\\PHYSICALDRIVE0");
  EXPECT_EQ(readout.warnings,
            (std::vector<std::string>{"\\\\.\\PHYSICALDRIVE1: no answer within 300 ms",
                                      "\\\\.\\PHYSICALDRIVE2: no answer within 300 ms"}));
  EXPECT_GE(took, 300ms);
  EXPECT_LT(took, 2s) << "one bound for all drives, not one after another";
}

// The request itself: one that ends in time gives its answer; one that does not is cancelled by
// the deadline, and its handle takes the next request as if nothing had happened.
TEST(DiskHealthWindowsTest, ARequestEndsByItsDeadline) {
  const ListeningPipe pipe;
  ASSERT_NE(pipe.handle, INVALID_HANDLE_VALUE) << GetLastError();
  Bytes out;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(ControlUntil(pipe.handle, FSCTL_PIPE_LISTEN, nullptr, 0, out, started + 200ms),
            static_cast<uint32_t>(ERROR_TIMEOUT));
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_GE(took, 200ms);
  EXPECT_LT(took, 1500ms);
  EXPECT_EQ(ControlUntil(pipe.handle, FSCTL_PIPE_LISTEN, nullptr, 0, out,
                         std::chrono::steady_clock::now()),
            static_cast<uint32_t>(ERROR_TIMEOUT))
      << "a deadline already past still sends the request and cancels it";

  // A client connects while the server listens: the request ends in time, with success.
  std::jthread client([&pipe] {
    std::this_thread::sleep_for(100ms);
    const HANDLE end = CreateFileW(pipe.name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
    if (end != INVALID_HANDLE_VALUE) CloseHandle(end);
  });
  EXPECT_EQ(ControlUntil(pipe.handle, FSCTL_PIPE_LISTEN, nullptr, 0, out,
                         std::chrono::steady_clock::now() + 5s),
            0u);
}

TEST(DiskHealthWindowsTest, TheRunningSystemAnswersWithoutAnError) {
  const DiskHealthReadout readout = ReadAllDiskHealth(CreateWindowsStorageDrives(), 5000ms);
  for (const auto& warning : readout.warnings) {
    EXPECT_EQ(warning.rfind("\\\\.\\PHYSICALDRIVE", 0), 0u) << warning;
  }
  std::cout << readout.disks.size() << " disks, " << readout.warnings.size() << " warnings"
            << (readout.needsAdministrator ? ", needs administrator rights" : "") << "\n";
  for (const auto& warning : readout.warnings) std::cout << "  " << warning << "\n";
}

}  // namespace
}  // namespace brask::machine::os_windows
