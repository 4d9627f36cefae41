// The Linux providers of the machine's facts on a fake tree of 64 disks and 32 network
// adapters: each class listed once (the providers' own time), and ReadMachineFacts over them
// (both disk classes, the queries and the objects). Must stay well under 2 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "machine/ReadMachineFacts.h"
#include "platform/Wmi.h"
#include "platform/linux/Wmi.h"
#include "support/Fixtures.h"
#include "support/linux/FakeSystemTree.h"

namespace {

using brask::test::FakeSystemTree;
namespace os_linux = brask::platform::os_linux;

// Builds the binary form of a disk's serial number page: four header bytes (0, 80h, 0, length),
// then the serial. The length 3 must be given, because the literal starts with a zero byte and
// would otherwise be taken as empty. The size is stored in one byte, so a serial may have at most
// 255 characters; the 19 characters made for disk 7 below give a length byte of 13h.
std::string SerialPage(const std::string& serial) {
  return std::string("\0\x80\0", 3) + static_cast<char>(serial.size()) + serial;
}

// 32 NVMe namespaces and 32 SATA disks, 16 wired and 16 wireless adapters, the system's files.
void FillTree(const FakeSystemTree& t) {
  t.File("proc/sys/kernel/hostname", "serwis-07\n");
  // "(none)" is what the kernel shows when no domain name was set.
  t.File("proc/sys/kernel/domainname", "(none)\n");
  t.File("proc/sys/kernel/osrelease", "6.1.0-28-amd64\n");
  t.File("etc/hostname", "serwis-07.sklep.example.pl\n");
  t.File("etc/os-release",
         "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
         "VERSION_ID=\"12\"\nVERSION=\"12 (bookworm)\"\nID=debian\n");
  for (int i = 0; i < 32; ++i) {
    const std::string n = std::to_string(i);
    const std::string controller = "pci0000:00/0000:00:1d.0/0000:" + n + ":00.0/nvme/nvme" + n;
    const auto disk = t.BlockDevice(controller + "/nvme" + n + "n1", controller);
    // Linux counts this in 512-byte sectors whatever the disk's own block size: 1953525168 * 512 =
    // 1000204886016 bytes, a 1 TB disk.
    t.File(disk / "size", "1953525168\n");
    t.File(disk / "removable", "0\n");
    t.File(disk / "hidden", "0\n");
    t.File(disk / "queue/rotational", "0\n");
    // The blanks at the end imitate the padded fields that real drives report, so the providers
    // meet text as it comes from hardware.
    t.File(disk / "device/model", "Samsung SSD 980 PRO 1TB                 \n");
    t.File(disk / "device/serial", "S5GXNF0R" + n + "     \n");
    t.File(disk / "device/firmware_rev", "5B2QGXA7\n");
  }
  for (int i = 0; i < 32; ++i) {
    const std::string n = std::to_string(i);
    // The ata ports are numbered from 1 and the hosts from 0, so disk 0 sits at ata1/host0.
    const std::string unit = "pci0000:00/0000:00:17.0/ata" + std::to_string(i + 1) + "/host" + n +
                             "/target" + n + ":0:0/" + n + ":0:0:0";
    // Names run as the kernel gives them: 0 to 25 are sda to sdz, then 26 is "sda" + 'a' = sdaa,
    // and 31, the last, is sdaf.
    const std::string name =
        i < 26 ? std::string("sd") + char('a' + i) : std::string("sda") + char('a' + i - 26);
    const auto disk = t.BlockDevice(unit + "/block/" + name, unit);
    t.File(disk / "size", "976773168\n");
    t.File(disk / "removable", "0\n");
    // Odd disks are marked as rotating and even ones as not, so both kinds are present in equal
    // number.
    t.File(disk / "queue/rotational", i % 2 ? "1\n" : "0\n");
    t.File(disk / "device/type", "0\n");
    t.File(disk / "device/vendor", "ATA     \n");
    t.File(disk / "device/model", "CT500MX500SSD1  \n");
    t.File(disk / "device/rev", "046 \n");
    // Here the serial is in a binary page with a header, unlike the plain text file of the NVMe
    // disks above.
    t.File(disk / "device/vpd_pg80", SerialPage("        2113E5904A" + n));
  }
  for (int i = 0; i < 32; ++i) {
    const std::string n = std::to_string(i);
    const std::string device = "pci0000:00/0000:00:1c." + n + "/0000:" + n + ":00.0";
    const auto adapter = t.NetInterface(device + "/net/enp" + n + "s0", device);
    // A single digit gets a leading zero so that the last part of the address keeps two digits:
    // adapter 7 ends in 07, adapter 12 in 12. Each adapter thus has its own address.
    t.File(adapter / "address",
           "00:1a:2b:3c:4d:" + std::string(n.size() < 2 ? "0" : "") + n + "\n");
    // Type 1 is Ethernet in Linux's numbering, which wireless adapters report as well.
    t.File(adapter / "type", "1\n");
    // Numbering starts at 2, since index 1 is normally the loopback interface.
    t.File(adapter / "ifindex", std::to_string(i + 2) + "\n");
    // What marks a wireless adapter is the directory; the empty .keep file is there only to make
    // it exist. Odd numbers get one, which gives the 16 wireless adapters.
    if (i % 2) t.File(adapter / "wireless/.keep", "");
  }
}

// The order of the members matters: dir is made first because tree is built on its path, and it is
// destroyed last, after tree.
struct Tree {
  brask::test::TempDir dir;
  FakeSystemTree tree{dir.path()};
  Tree() { FillTree(tree); }
};

// The files are written on the first call and shared by all the benchmarks after it. Each
// benchmark calls this before its timed loop, so the writing is not measured.
const Tree& TheTree() {
  static const Tree tree;
  return tree;
}

void BM_LinuxProviders(benchmark::State& state) {
  const auto files = TheTree().tree.Files();
  // The four classes are looked up once here, so the loop times their listing alone.
  const os_linux::LinuxWmiClass* classes[] = {
      &os_linux::ComputerSystemClass(), &os_linux::OperatingSystemClass(),
      &os_linux::PhysicalDiskClass(), &os_linux::NetworkAdapterClass()};
  size_t objects = 0;
  for (auto _ : state) {
    objects = 0;
    for (const auto* cls : classes) objects += cls->enumerate(files).size();
    benchmark::DoNotOptimize(objects);
  }
  // One computer, one operating system, 64 disks and 32 adapters make 98. Another sum means that a
  // provider missed or doubled something, and its time would not be comparable.
  if (objects != 1 + 1 + 64 + 32) state.SkipWithError("the tree lists another number of objects");
}
BENCHMARK(BM_LinuxProviders)->Unit(benchmark::kMicrosecond);

// Times one class by itself, to show which provider a change in the sum above comes from. The
// class arrives as a function, so its lookup is inside the timing too.
void BM_LinuxProviderOf(benchmark::State& state, const os_linux::LinuxWmiClass& (*cls)()) {
  const auto files = TheTree().tree.Files();
  for (auto _ : state) benchmark::DoNotOptimize(cls().enumerate(files));
}
BENCHMARK_CAPTURE(BM_LinuxProviderOf, computer, &os_linux::ComputerSystemClass)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LinuxProviderOf, operating_system, &os_linux::OperatingSystemClass)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LinuxProviderOf, physical_disks_64, &os_linux::PhysicalDiskClass)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LinuxProviderOf, network_adapters_32, &os_linux::NetworkAdapterClass)
    ->Unit(benchmark::kMicrosecond);

void BM_ReadMachineFacts(benchmark::State& state) {
  // ReadMachineFacts takes no argument, so the fake tree reaches it only through this locator;
  // scope must therefore live until the loop is done. The lambda keeps its own files value for the
  // locators it creates.
  const brask::platform::ScopedWmiLocator scope(
      [files = TheTree().tree.Files()] { return os_linux::CreateLinuxWmiLocator(files); });
  size_t disks = 0, adapters = 0;
  for (auto _ : state) {
    const auto facts = brask::machine::ReadMachineFacts();
    disks = facts.disks.size();
    adapters = facts.networkAdapters.size();
    benchmark::DoNotOptimize(facts);
  }
  // Checked once, on the last reading: a short list would make the time look better than it is.
  if (disks != 64 || adapters != 32) state.SkipWithError("not every disk and adapter was read");
}
BENCHMARK(BM_ReadMachineFacts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
