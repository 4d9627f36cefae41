// The Linux readers of the machine's facts on fake trees of N disks and N/2 network adapters
// (half the disks NVMe, half SATA; half the adapters wireless), N from 8 to 64: each source
// alone, and every source as a read of the facts takes them. The time grows with N, no faster
// (the O(N) fit Google Benchmark reports).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "machine/linux/LinuxSystem.h"
#include "support/Fixtures.h"
#include "support/linux/FakeSystemTree.h"

namespace {

using brask::test::FakeSystemTree;
namespace os_linux = brask::machine::os_linux;

// The count of 3 is needed because the literal holds zero bytes, at which a plain C string would
// end. The fourth byte is the serial's length, blanks included: eight blanks, "2113E5904A" and "0"
// give 19. One byte limits a serial to 255 characters.
std::string SerialPage(const std::string& serial) {
  return std::string("\0\x80\0", 3) + static_cast<char>(serial.size()) + serial;
}

// Goes on after sdz as the kernel does: 25 gives sdz, 26 sdaa, and 31, the last with 64 disks,
// sdaf. Names hold up to 51 (sdaz).
std::string SataName(int i) {
  return i < 26 ? std::string("sd") + char('a' + i) : std::string("sda") + char('a' + i - 26);
}

// `disks` disks (NVMe namespaces and SATA disks, half each), `disks / 2` adapters, the
// system's files.
void FillTree(const FakeSystemTree& t, int disks) {
  t.File("proc/sys/kernel/hostname", "serwis-07\n");
  t.File("proc/sys/kernel/domainname", "(none)\n");
  t.File("proc/sys/kernel/osrelease", "6.1.0-28-amd64\n");
  t.File("etc/hostname", "serwis-07.sklep.example.pl\n");
  t.File("etc/os-release",
         "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
         "VERSION_ID=\"12\"\nVERSION=\"12 (bookworm)\"\nID=debian\n");
  // `disks` must be even: 7 would make 3 + 3 disks, and the count check in BM_ReadFacts would
  // fail.
  for (int i = 0; i < disks / 2; ++i) {
    const std::string n = std::to_string(i);
    const std::string controller = "pci0000:00/0000:00:1d.0/0000:" + n + ":00.0/nvme/nvme" + n;
    const auto disk = t.BlockDevice(controller + "/nvme" + n + "n1", controller);
    // Sizes are in 512-byte sectors whatever the disk's own block size: 1953525168 * 512 =
    // 1,000,204,886,016 bytes.
    t.File(disk / "size", "1953525168\n");
    t.File(disk / "removable", "0\n");
    t.File(disk / "hidden", "0\n");
    t.File(disk / "queue/rotational", "0\n");
    t.File(disk / "device/model", "Samsung SSD 980 PRO 1TB                 \n");
    t.File(disk / "device/serial", "S5GXNF0R" + n + "     \n");
    t.File(disk / "device/firmware_rev", "5B2QGXA7\n");
  }
  for (int i = 0; i < disks / 2; ++i) {
    const std::string n = std::to_string(i);
    const std::string unit = "pci0000:00/0000:00:17.0/ata" + std::to_string(i + 1) + "/host" + n +
                             "/target" + n + ":0:0/" + n + ":0:0:0";
    const auto disk = t.BlockDevice(unit + "/block/" + SataName(i), unit);
    t.File(disk / "size", "976773168\n");
    t.File(disk / "removable", "0\n");
    // Odd ones are spinning disks, so both kinds occur at every size.
    t.File(disk / "queue/rotational", i % 2 ? "1\n" : "0\n");
    t.File(disk / "device/type", "0\n");
    t.File(disk / "device/vendor", "ATA     \n");
    t.File(disk / "device/model", "CT500MX500SSD1  \n");
    t.File(disk / "device/rev", "046 \n");
    t.File(disk / "device/vpd_pg80", SerialPage("        2113E5904A" + n));
  }
  for (int i = 0; i < disks / 2; ++i) {
    const std::string n = std::to_string(i);
    const std::string device = "pci0000:00/0000:00:1c." + n + "/0000:" + n + ":00.0";
    const auto adapter = t.NetInterface(device + "/net/enp" + n + "s0", device);
    // Pads the last byte to two digits, 7 to "07"; the addresses stay well formed and distinct up
    // to 100 adapters.
    t.File(adapter / "address",
           "00:1a:2b:3c:4d:" + std::string(n.size() < 2 ? "0" : "") + n + "\n");
    t.File(adapter / "type", "1\n");
    // Starts at 2, since 1 is normally the loopback interface.
    t.File(adapter / "ifindex", std::to_string(i + 2) + "\n");
    // The empty file is there only to make the wireless directory exist.
    if (i % 2) t.File(adapter / "wireless/.keep", "");
  }
}

// `dir` must stay declared before `tree`, which is initialised from its path; members are
// destroyed in reverse order.
struct Tree {
  brask::test::TempDir dir;
  FakeSystemTree tree{dir.path()};
  explicit Tree(int disks) { FillTree(tree, disks); }
};

// One tree per size, made once.
const Tree& TreeOf(int disks) {
  static std::map<int, std::unique_ptr<Tree>> trees;
  // A new size gets a null entry first. If filling the tree throws, the entry stays null and the
  // next call tries again.
  auto& tree = trees[disks];
  if (!tree) tree = std::make_unique<Tree>(disks);
  return *tree;
}

void BM_ReadFacts(benchmark::State& state) {
  const int disks = static_cast<int>(state.range(0));
  const auto readers = os_linux::LinuxReaders(TreeOf(disks).tree.System());
  // Declared outside the loop so that the last reading can be checked after the timing.
  brask::machine::FactsReading reading;
  for (auto _ : state) {
    reading = brask::machine::ReadSources(readers);
    benchmark::DoNotOptimize(reading);
  }
  // A reading that missed something would look fast. For 64 disks it must hold 64 disks, 32
  // adapters and no warning.
  if (reading.facts.disks.size() != static_cast<size_t>(disks) ||
      reading.facts.networkAdapters.size() != static_cast<size_t>(disks / 2) ||
      !reading.warnings.empty())
    state.SkipWithError("not every disk and adapter was read");
  state.SetComplexityN(disks);
}
// Sizes 8, 16, 32 and 64; the library's default multiplier of 8 would leave just two points for
// the fit.
BENCHMARK(BM_ReadFacts)
    ->RangeMultiplier(2)
    ->Range(8, 64)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// Times one source. The tree is made before the loop, and each pass gets fresh `causes`, so
// nothing piles up between passes.
template <typename Read>
void Source(benchmark::State& state, Read read) {
  const auto system = TreeOf(static_cast<int>(state.range(0))).tree.System();
  for (auto _ : state) {
    brask::machine::Causes causes;
    benchmark::DoNotOptimize(read(system, causes));
  }
  state.SetComplexityN(state.range(0));
}

void BM_Disks(benchmark::State& state) {
  Source(state, &os_linux::ReadDisks);
}
BENCHMARK(BM_Disks)
    ->RangeMultiplier(2)
    ->Range(8, 64)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// N still counts disks, so the fitted coefficient is about half the cost of one adapter.
void BM_NetworkAdapters(benchmark::State& state) {
  Source(state, &os_linux::ReadNetworkAdapters);
}
BENCHMARK(BM_NetworkAdapters)
    ->RangeMultiplier(2)
    ->Range(8, 64)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// One size is enough: FillTree writes the same system files for every N.
void BM_ComputerAndSystem(benchmark::State& state) {
  const auto system = TreeOf(64).tree.System();
  for (auto _ : state) {
    brask::machine::Causes causes;
    benchmark::DoNotOptimize(os_linux::ReadComputer(system, causes));
    benchmark::DoNotOptimize(os_linux::ReadOperatingSystem(system, causes));
  }
}
BENCHMARK(BM_ComputerAndSystem)->Unit(benchmark::kMicrosecond);

}  // namespace

// Outside the unnamed namespace, because it defines main.
BENCHMARK_MAIN();
