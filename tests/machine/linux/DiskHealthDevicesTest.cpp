// The disks whose health is read, and what each failure costs. The bound itself is the
// kernel's command timeout, which only a real drive shows: the test PC of CI checks it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "base/Error.h"
#include "machine/linux/DiskHealthDevices.h"
#include "support/Fixtures.h"
#include "support/linux/FakeSystemTree.h"

namespace brask::machine::os_linux {
namespace {

using namespace std::chrono_literals;

DiskFacts Disk(const char* name, const char* interfaceType) {
  DiskFacts disk;
  disk.name = name;
  disk.interfaceType = interfaceType;
  return disk;
}

TEST(DiskHealthDevicesTest, DisksAreChosenAndEachFailureCostsOnlyItsOwnHealth) {
  test::TempDir dir;
  const test::FakeSystemTree tree(dir.path());
  // nvme0n1 is a FIFO, which a plain open would wait on for a writer that never comes: the
  // device files are opened without waiting, so it answers at once, as the others do.
  const auto dev = dir.path() / "dev";
  std::filesystem::create_directories(dev);
  ASSERT_EQ(::mkfifo((dev / "nvme0n1").c_str(), 0600), 0);
  for (const char* name : {"nvme1n1", "sda", "sdb", "sdc", "sdd", "vda", "mmcblk0"})
    tree.File(std::string("dev/") + name, "not a device");

  const std::vector<DiskFacts> disks = {
      Disk("nvme0n1", "NVMe"), Disk("nvme1n1", "NVMe"), Disk("sda", "SATA"),
      Disk("sdb", "USB"),      Disk("sdc", "SAS"),      Disk("sdd", "SCSI"),
      Disk("vda", "Virtual"),  Disk("mmcblk0", "MMC"),  DiskFacts{}};
  const auto started = std::chrono::steady_clock::now();
  const DiskHealthReadout readout = ReadAllDiskHealth(disks, dev, 10s);
  const auto took = std::chrono::steady_clock::now() - started;

  EXPECT_TRUE(readout.disks.empty());
  EXPECT_FALSE(readout.needsAdministrator);
  ASSERT_EQ(readout.warnings.size(), 3u) << "nvme0n1, nvme1n1, sda; none of the others";
  EXPECT_EQ(readout.warnings[0].rfind((dev / "nvme0n1").string() + ": the health log: ", 0), 0u)
      << readout.warnings[0];
  EXPECT_EQ(readout.warnings[1].rfind((dev / "nvme1n1").string() + ": the health log: ", 0), 0u)
      << readout.warnings[1];
  EXPECT_EQ(readout.warnings[2],
            (dev / "sda").string() + ": the SMART data: Inappropriate ioctl for device");
  EXPECT_LT(took, 2s) << "nothing waited for";
}

// A user whom the device files are not open to (root's, mode 0600) is told once that health
// needs root, with no warning per disk: run in a child that gives up root, as brask run by a user.
TEST(DiskHealthDevicesTest, AUserWithoutRootIsToldOnceAndNothingElseChanges) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make devices a user may not open";
  test::TempDir dir;
  const test::FakeSystemTree tree(dir.path());
  tree.File("dev/sda", "");
  ASSERT_EQ(::chmod((dir.path() / "dev/sda").c_str(), 0600), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0) _exit(2);
    const DiskHealthReadout readout =
        ReadAllDiskHealth({Disk("sda", "SATA")}, dir.path() / "dev", 2s);
    _exit(readout.needsAdministrator && readout.warnings.empty() && readout.disks.empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not told, or warned per disk; 2: could not give up root";
}

TEST(DiskHealthDevicesTest, ADiskReadAloneSaysWhichDeviceFailed) {
  test::TempDir dir;
  try {
    ReadDiskHealth("nvme0n1", dir.path() / "nvme0n1", 1s);
    ADD_FAILURE() << "no error";
  } catch (const base::Error& e) {
    EXPECT_EQ(std::string(e.what()),
              (dir.path() / "nvme0n1").string() + ": No such file or directory");
  }
  try {
    ReadDiskHealth("sda", dir.path() / "sda", 1s);
    ADD_FAILURE() << "no error";
  } catch (const base::Error& e) {
    EXPECT_EQ(std::string(e.what()).rfind((dir.path() / "sda").string() + ": ", 0), 0u) << e.what();
  }
}

}  // namespace
}  // namespace brask::machine::os_linux
