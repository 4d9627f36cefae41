// The Linux readers on fake trees of /sys, /proc and /etc: which disks and adapters count as
// physical, what each fact is read from, what a missing or unreadable file costs and how it
// is told; and the running system's own /sys.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "../FactsText.h"
#include "machine/ReadMachineFacts.h"
#include "machine/linux/LinuxSystem.h"
#include "support/Fixtures.h"
#include "support/linux/FakeSystemTree.h"

namespace brask::machine {
namespace {

using test::FakeSystemTree;
using Strings = std::vector<std::string>;

// Paths given to BlockDevice and NetInterface lie below the tree's sys/devices. This is the start
// of those that belong to hardware, in contrast to the "virtual/" ones.
constexpr char kPci[] = "pci0000:00/";

struct FakeSystem {
  test::TempDir dir;
  FakeSystemTree tree{dir.path()};

  FactsReading ReadAll(std::string machine = "x86_64") const {
    return ReadSources(machine::os_linux::LinuxReaders(tree.System(std::move(machine))));
  }
  // The warnings of the sources of this file; the fake disks have no device files, so their
  // health says so, which DiskHealthDevicesTest checks.
  static Strings WithoutDiskHealth(const FactsReading& reading) {
    Strings warnings;
    for (const std::string& w : reading.warnings)
      if (w.rfind("disk health: ", 0) != 0) warnings.push_back(w);
    return warnings;
  }
  MachineFacts Read(std::string machine = "x86_64") const { return ReadAll(machine).facts; }
};

// The unit serial number page of a SCSI or ATA disk, as the kernel hands it over.
std::string SerialPage(const std::string& serial) {
  // Four header bytes come before the serial: 0, the page code 0x80, 0 and the length. The count
  // of 3 is needed because the literal starts with a zero byte and would otherwise give an empty
  // string. The length has one byte, so a serial may have at most 255 characters; the padded one
  // of sda has 8 + 12 = 20.
  return std::string("\0\x80\0", 3) + static_cast<char>(serial.size()) + serial;
}

// The texts are written as given, so callers include the newline and the padding that the kernel
// adds. A name such as device/model goes through the device entry of the folder, which must
// therefore exist already.
void Attributes(const FakeSystemTree& tree, const std::filesystem::path& folder,
                std::initializer_list<std::pair<const char*, std::string>> files) {
  for (const auto& [name, text] : files) tree.File(folder / name, text);
}

// Every kind of entry of /sys/block a PC shows, physical or not.
void Disks(const FakeSystemTree& t) {
  const std::string nvme = std::string(kPci) + "0000:00:1d.0/0000:3d:00.0/nvme/nvme0";
  // The second argument is the device that the disk belongs to; an empty one makes an entry
  // without a device.
  const auto nvme0 = t.BlockDevice(nvme + "/nvme0n1", nvme);
  // The controller's own path to the namespace, which the kernel hides.
  Attributes(t, t.BlockDevice(nvme + "/nvme0c0n1", nvme),
             {{"size", "1953525168\n"}, {"hidden", "1\n"}, {"queue/rotational", "0\n"}});
  // Sizes in /sys are in sectors of 512 bytes whatever the disk itself uses: 1953525168 * 512 =
  // 1000204886016. Model and serial are padded with spaces, which must not reach the facts.
  Attributes(t, nvme0,
             {{"hidden", "0\n"},
              {"size", "1953525168\n"},
              {"removable", "0\n"},
              {"queue/rotational", "1\n"},  // an NVMe is solid whatever it says
              {"device/model", "Samsung SSD 980 PRO 1TB                 \n"},
              {"device/serial", "S5GXNF0R123456A     \n"},
              {"device/firmware_rev", "5B2QGXA7\n"}});

  // Builds the path of a disk on an ATA port. Hosts count from 0 and ports from 1, so port 1 gives
  // ata1/host0/target0:0:0/0:0:0:0.
  const auto sata = [&](int port, const char* name) {
    const std::string unit = std::string(kPci) + "0000:00:17.0/ata" + std::to_string(port) +
                             "/host" + std::to_string(port - 1) + "/target" +
                             std::to_string(port - 1) + ":0:0/" + std::to_string(port - 1) +
                             ":0:0:0";
    return t.BlockDevice(unit + "/block/" + name, unit);
  };
  // Rotational 0 makes this an SSD. Its serial is only in the binary page, behind the header and
  // eight spaces, and its revision has a space at the end.
  Attributes(t, sata(1, "sda"),
             {{"size", "976773168\n"},
              {"removable", "0\n"},
              {"queue/rotational", "0\n"},
              {"device/type", "0\n"},
              {"device/vendor", "ATA     \n"},
              {"device/model", "CT500MX500SSD1  \n"},
              {"device/rev", "046 \n"},
              {"device/vpd_pg80", SerialPage("        2113E5904A12")}});
  // It differs from sda in the rotational flag, which is what makes it an HDD.
  Attributes(t, sata(2, "sdb"),
             {{"size", "1953525168\n"},
              {"removable", "0\n"},
              {"queue/rotational", "1\n"},
              {"device/type", "0\n"},
              {"device/vendor", "ATA     \n"},
              {"device/model", "ST1000DM010-2EP1\n"},
              {"device/rev", "CC43\n"},
              {"device/vpd_pg80", SerialPage("            Z9A1B2C3")}});
  // A disk whose model the kernel does not show, and no serial page either.
  Attributes(t, sata(3, "sde"),
             {{"size", "500118192\n"},
              {"removable", "0\n"},
              {"queue/rotational", "1\n"},
              {"device/type", "0\n"},
              {"device/rev", "0001\n"}});
  // An optical drive on the fourth port: no disk.
  Attributes(t, sata(4, "sr0"),
             {{"size", "2097151\n"},
              {"removable", "1\n"},
              {"device/type", "5\n"},
              {"device/model", "DVD-RW DRU-870S\n"}});

  // Builds the path of a disk behind a USB port: "1-2" with host 6 gives
  // usb1/1-2/1-2:1.0/host6/target6:0:0/6:0:0:0. Below USB there is a SCSI host as well, so the usb
  // part of the path has to decide the interface.
  const auto usb = [&](const char* port, int host, const char* name) {
    const std::string unit = std::string(kPci) + "0000:00:14.0/usb1/" + port + "/" + port +
                             ":1.0/host" + std::to_string(host) + "/target" + std::to_string(host) +
                             ":0:0/" + std::to_string(host) + ":0:0:0";
    return t.BlockDevice(unit + "/block/" + name, unit);
  };
  // The rotational flag says nothing here, so the expected kind is absent and not HDD.
  Attributes(t, usb("1-2", 6, "sdc"),
             {{"size", "30529536\n"},
              {"removable", "1\n"},
              {"queue/rotational", "1\n"},  // the kernel's default behind a USB bridge
              {"device/type", "0\n"},
              {"device/vendor", "SanDisk \n"},
              {"device/model", "Cruzer Blade    \n"},
              {"device/rev", "1.00\n"},
              {"device/vpd_pg80", SerialPage("4C530001230906114420")}});
  // A card reader without a card.
  Attributes(t, usb("1-3", 7, "sdd"),
             {{"size", "0\n"},
              {"removable", "1\n"},
              {"queue/rotational", "1\n"},
              {"device/type", "0\n"},
              {"device/model", "SD/MMC          \n"},
              {"device/rev", "1.00\n"}});

  // An MMC card has its own attribute names: the model is in name, the firmware in fwrev and the
  // interface in type. Serial and firmware stay in the kernel's hexadecimal form.
  const std::string card = std::string(kPci) + "0000:00:14.5/mmc_host/mmc0/mmc0:aaaa";
  Attributes(t, t.BlockDevice(card + "/block/mmcblk0", card),
             {{"size", "62333952\n"},
              {"removable", "0\n"},
              {"queue/rotational", "0\n"},
              {"device/type", "SD\n"},
              {"device/name", "SN32G\n"},
              {"device/serial", "0x9c8b7a61\n"},
              {"device/fwrev", "0x0\n"}});

  // What the kernel lists beside them without a device: none is a disk.
  for (const char* name : {"loop0", "loop7", "dm-0", "zram0", "md127", "ram0"})
    t.File(t.BlockDevice(std::string("virtual/block/") + name, "") / "size", "8388608\n");
  // A partition, even one that shows up with a device beside it.
  const auto part = t.BlockDevice(
      std::string(kPci) + "0000:00:17.0/ata1/host0/target0:0:0/" + "0:0:0:0/block/sda/sda1",
      std::string(kPci) + "0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0");
  // Since it has a size and a device like a whole disk, the partition attribute is what tells it
  // apart.
  Attributes(t, part, {{"partition", "1\n"}, {"size", "1048576\n"}});
}

TEST(LinuxMachineFacts, PhysicalDisksWithWhatTheKernelKnows) {
  FakeSystem system;
  Disks(system.tree);
  // The disks come sorted by name and not in the order in which they were made. The hidden NVMe
  // path, the DVD drive, the empty card reader, the virtual devices and the partition are all
  // missing from the list.
  EXPECT_EQ(Lines(system.Read().disks, DiskText),
            (Strings{
                "mmcblk0 | SN32G | 0x9c8b7a61 | 0x0 | 31914983424 | SD | SSD | removable false",
                "nvme0n1 | Samsung SSD 980 PRO 1TB | S5GXNF0R123456A | 5B2QGXA7 | 1000204886016 "
                "| NVMe | SSD | removable false",
                "sda | CT500MX500SSD1 | 2113E5904A12 | 046 | 500107862016 | SATA | SSD | "
                "removable false",
                "sdb | ST1000DM010-2EP1 | Z9A1B2C3 | CC43 | 1000204886016 | SATA | HDD | "
                "removable false",
                "sdc | Cruzer Blade | 4C530001230906114420 | 1.00 | 15631122432 | USB | - | "
                "removable true",
                "sde | - | - | 0001 | 256060514304 | SATA | HDD | removable false",
            }));
}

// Each read lists the disks anew: it sees a disk that came since the last.
TEST(LinuxMachineFacts, EachReadListsTheDisksAnew) {
  FakeSystem system;
  Disks(system.tree);
  // Counted by a full read, so that anything kept from it would show up in the second one.
  const size_t before = system.Read().disks.size();
  const std::string nvme = std::string(kPci) + "0000:00:1d.0/0000:3e:00.0/nvme/nvme1";
  // No rotational flag and no serial are written: the kind must come from the disk being an NVMe,
  // and the serial is absent.
  Attributes(system.tree, system.tree.BlockDevice(nvme + "/nvme1n1", nvme),
             {{"size", "2048\n"}, {"device/model", "Hot-plugged\n"}});
  const auto after = system.Read().disks;
  // An ASSERT, because the next check indexes the vector and must not run on a shorter one.
  ASSERT_EQ(after.size(), before + 1);
  // Sorted by name the new disk is third, after mmcblk0 and nvme0n1. Its size is 2048 * 512 =
  // 1048576.
  EXPECT_EQ(DiskText(after[2]),
            "nvme1n1 | Hot-plugged | - | - | 1048576 | NVMe | SSD | removable false");
}

// An end_device in the path means SAS, unless the vendor is ATA, which marks a SATA disk on a SAS
// controller. With neither an end_device nor that vendor the disk is plain SCSI.
TEST(LinuxMachineFacts, BusesBeyondThePcsOwn) {
  const struct {
    const char* what;
    std::string unit;
    std::string vendor;
    std::string expected;
  } cases[] = {
      {"SAS disk", "0000:01:00.0/host0/port-0:0/end_device-0:0/target0:0:0/0:0:0:0", "SEAGATE ",
       "sda | X | - | - | 512 | SAS | HDD | removable false"},
      {"SATA disk on a SAS controller",
       "0000:01:00.0/host0/port-0:1/end_device-0:1/target0:0:1/0:0:1:0", "ATA     ",
       "sda | X | - | - | 512 | SATA | HDD | removable false"},
      {"SCSI disk", "0000:01:00.0/host2/target2:0:0/2:0:0:0", "HP      ",
       "sda | X | - | - | 512 | SCSI | HDD | removable false"},
      {"virtio disk", "0000:00:02.0/virtio1", "",
       "sda | - | VIRTIO-1 | - | 512 | Virtual | - | removable false"},  // its serial beside
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeSystem system;
    const std::string unit = kPci + c.unit;
    const auto disk = system.tree.BlockDevice(unit + "/block/sda", unit);
    // All cases get the same files, so the expected lines also show what is ignored. The serial
    // beside the disk is used only for virtio, which in turn takes no model from device/model and
    // no kind from the rotational flag. A size of 1 sector gives 512 bytes.
    Attributes(system.tree, disk,
               {{"size", "1\n"},
                {"removable", "0\n"},
                {"queue/rotational", "1\n"},
                {"device/model", "X\n"},
                {"device/vendor", c.vendor},
                {"serial", "VIRTIO-1\n"}});
    EXPECT_EQ(Lines(system.Read().disks, DiskText), Strings{c.expected});
  }
}

void NetworkAdapters(const FakeSystemTree& t) {
  // A device and no sign of wireless beside it make this one wired.
  const auto wired = t.NetInterface(std::string(kPci) + "0000:00:1f.6/net/enp0s31f6",
                                    std::string(kPci) + "0000:00:1f.6");
  Attributes(t, wired, {{"address", "00:1a:2b:3c:4d:5e\n"}, {"type", "1\n"}, {"ifindex", "2\n"}});
  const auto wifi = t.NetInterface(std::string(kPci) + "0000:00:14.3/net/wlp0s20f3",
                                   std::string(kPci) + "0000:00:14.3");
  Attributes(t, wifi, {{"address", "a4:b1:c1:d2:e3:f4\n"}, {"type", "1\n"}});
  // The folder may stay empty, as its presence alone marks the interface as wireless; the type is
  // 1, Ethernet, for Wi-Fi too.
  std::filesystem::create_directories(wifi / "wireless");
  // A USB dongle on a kernel without the old wireless folder: only the phy link tells.
  const auto dongle = t.NetInterface(std::string(kPci) + "0000:00:14.0/usb1/1-4/1-4:1.0/net/wlx1",
                                     std::string(kPci) + "0000:00:14.0/usb1/1-4/1-4:1.0");
  Attributes(t, dongle, {{"address", "70:80:90:a0:b0:c0\n"}, {"type", "1\n"}});
  // Two levels up from net/wlx1 is the USB unit 1-4:1.0, where the phy belongs. The interface
  // folder has to exist before, or the path could not be followed through it.
  std::filesystem::create_directories(dongle / "../../ieee80211/phy1");
  // The target is relative to the folder that holds the link, so the same text as above leads to
  // the same phy.
  t.Link(dongle / "phy80211", "../../ieee80211/phy1");

  // Interfaces without a device: none is an adapter.
  for (const auto& [name, address, type] : {std::tuple{"lo", "00:00:00:00:00:00", "772"},
                                            {"br0", "52:54:00:12:34:56", "1"},
                                            {"veth1a2b", "26:7e:11:22:33:44", "1"},
                                            {"veth9c8d", "9a:7e:11:22:33:45", "1"},
                                            {"tun0", "", "65534"},
                                            {"docker0", "02:42:ac:11:00:01", "1"}})
    Attributes(t, t.NetInterface(std::string("virtual/net/") + name, ""),
               {{"address", std::string(address) + "\n"}, {"type", std::string(type) + "\n"}});
  // A bridge has this folder in /sys. Its type 1 and ordinary address are those of a network card,
  // so neither is enough to count an interface as an adapter.
  std::filesystem::create_directories(t.root() / "sys/devices/virtual/net/br0/bridge");
}

TEST(LinuxMachineFacts, NetworkAdaptersWithADevice) {
  FakeSystem system;
  NetworkAdapters(system.tree);
  // The adapters are in order of name, with their addresses in upper case.
  EXPECT_EQ(
      Lines(system.Read().networkAdapters, AdapterText),
      (Strings{"enp0s31f6 | 00:1A:2B:3C:4D:5E | wired", "wlp0s20f3 | A4:B1:C1:D2:E3:F4 | wireless",
               "wlx1 | 70:80:90:A0:B0:C0 | wireless"}));
}

TEST(LinuxMachineFacts, HostNameAndDomain) {
  // The first dot divides a full name: serwis-07.sklep.example.pl is host serwis-07 in domain
  // sklep.example.pl. "(none)" is the kernel's text for an unset domain and counts as absent. With
  // a kernel name present, /etc/hostname can only add a domain, and only if its host part is the
  // same; without one it gives the name itself. Comments, blank lines and surrounding spaces in it
  // are skipped.
  const struct {
    const char* what;
    const char* kernelHostName;  // nullptr: no file
    const char* domainName;
    const char* etcHostName;
    std::string expected;
  } cases[] = {
      {"short name, no domain", "serwis-07\n", "(none)\n", "serwis-07\n",
       "serwis-07 | domain - | workgroup -"},
      {"full name in the kernel", "serwis-07.sklep.example.pl\n", "(none)\n", nullptr,
       "serwis-07 | domain sklep.example.pl | workgroup -"},
      {"full name in /etc/hostname for the same host", "serwis-07\n", "(none)\n",
       "# set by the installer\nserwis-07.sklep.example.pl\n",
       "serwis-07 | domain sklep.example.pl | workgroup -"},
      {"/etc/hostname of another host says nothing", "serwis-07\n", "(none)\n",
       "kasa-01.sklep.example.pl\n", "serwis-07 | domain - | workgroup -"},
      {"the kernel's NIS domain", "serwis-07\n", "sklep\n", nullptr,
       "serwis-07 | domain sklep | workgroup -"},
      {"no /proc: /etc/hostname", nullptr, nullptr, "\n# comment\n  kasa-02  \n",
       "kasa-02 | domain - | workgroup -"},
      {"neither", nullptr, nullptr, nullptr, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeSystem system;
    // A nullptr leaves the file out altogether, which is not the same as an empty file.
    if (c.kernelHostName) system.tree.File("proc/sys/kernel/hostname", c.kernelHostName);
    if (c.domainName) system.tree.File("proc/sys/kernel/domainname", c.domainName);
    if (c.etcHostName) system.tree.File("etc/hostname", c.etcHostName);
    EXPECT_EQ(ComputerText(system.Read().computer), c.expected);
  }
}

TEST(LinuxMachineFacts, OperatingSystemFromOsRelease) {
  const struct {
    const char* what;
    const char* etc;     // /etc/os-release; nullptr: none
    const char* usrLib;  // /usr/lib/os-release; nullptr: none
    std::string machine;
    std::string expected;
  } cases[] = {
      {"quotes and escapes",
       "NAME=\"Debian GNU/Linux\"\n"
       "PRETTY_NAME=\"Debian GNU/Linux 12 \\\"bookworm\\\" \\\\ \\$HOME\"\n"
       "VERSION_ID='12'\n",
       "PRETTY_NAME=Wrong\n", "x86_64",
       "Debian GNU/Linux 12 \"bookworm\" \\ $HOME | 12 | build - | kernel 6.1.0-28-amd64 | "
       "x86_64"},
      {"only /usr/lib, NAME without PRETTY_NAME", nullptr,
       "# the vendor's file\nNAME=Fedora\\ Linux\nVERSION_ID=40\n", "aarch64",
       "Fedora Linux | 40 | build - | kernel 6.1.0-28-amd64 | aarch64"},
      {"missing: the kernel and the machine still", nullptr, nullptr, "x86_64",
       "- | - | build - | kernel 6.1.0-28-amd64 | x86_64"},
      {"an empty PRETTY_NAME, no machine", "PRETTY_NAME=\"\"\nNAME=Alpine\n", nullptr, "",
       "Alpine | - | build - | kernel 6.1.0-28-amd64 | -"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeSystem system;
    // Written in every case, since the kernel release does not depend on os-release and must
    // survive when that is missing.
    system.tree.File("proc/sys/kernel/osrelease", "6.1.0-28-amd64\n");
    if (c.etc) system.tree.File("etc/os-release", c.etc);
    if (c.usrLib) system.tree.File("usr/lib/os-release", c.usrLib);
    EXPECT_EQ(OsText(system.Read(c.machine).operatingSystem), c.expected);
  }
}

// A tree with none of the files: no fact is made up, nothing is thrown, and each source says
// what it could not read.
TEST(LinuxMachineFacts, AnEmptyTreeGivesNoFactsAndSaysWhy) {
  FakeSystem system;
  const FactsReading reading = system.ReadAll("");
  EXPECT_EQ(ComputerText(reading.facts.computer), "none");
  EXPECT_EQ(OsText(reading.facts.operatingSystem), "- | - | build - | kernel - | -");
  EXPECT_TRUE(reading.facts.disks.empty());
  EXPECT_TRUE(reading.facts.networkAdapters.empty());
  const std::string root = system.dir.path().string();
  EXPECT_EQ(reading.warnings,
            (Strings{
                "computer: cannot read " + root +
                    "/proc/sys/kernel/hostname: No such file or "
                    "directory",
                "operating system: cannot read " + root +
                    "/etc/os-release: No such file or "
                    "directory",
                "operating system: cannot read " + root +
                    "/proc/sys/kernel/osrelease: No such "
                    "file or directory",
                "disks: cannot read " + root + "/sys/block: No such file or directory",
                "network adapters: cannot read " + root +
                    "/sys/class/net: No such file or "
                    "directory",
            }));
}

// A source that cannot be read costs its own facts and one warning naming it, the file and
// the cause; every other source is read as ever.
TEST(LinuxMachineFacts, AnUnreadableSourceSaysSoAndCostsOnlyItsFacts) {
  FakeSystem system;
  Disks(system.tree);
  system.tree.File("proc/sys/kernel/hostname", "serwis-07\n");
  system.tree.File("proc/sys/kernel/osrelease", "6.1.0-28-amd64\n");
  // The interfaces' folder is a file, and os-release a folder (root reads any file, so no
  // mode bits make it unreadable).
  system.tree.File("sys/class/net", "not a folder\n");
  std::filesystem::create_directories(system.dir.path() / "etc/os-release");
  system.tree.File("usr/lib/os-release", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");

  const FactsReading reading = system.ReadAll();
  const std::string root = system.dir.path().string();
  EXPECT_EQ(FakeSystem::WithoutDiskHealth(reading),
            (Strings{"network adapters: cannot read " + root + "/sys/class/net: Not a directory"}))
      << "/usr/lib's os-release is read in place of the one that is no file";
  EXPECT_EQ(ComputerText(reading.facts.computer), "serwis-07 | domain - | workgroup -");
  EXPECT_EQ(OsText(reading.facts.operatingSystem),
            "Debian GNU/Linux 12 (bookworm) | - | build - | kernel 6.1.0-28-amd64 | x86_64");
  EXPECT_EQ(reading.facts.disks.size(), 6u);
  EXPECT_TRUE(reading.facts.networkAdapters.empty());

  // With no os-release to fall back on, the system's name and version are what it costs.
  std::filesystem::remove(system.dir.path() / "usr/lib/os-release");
  const FactsReading without = system.ReadAll();
  EXPECT_EQ(OsText(without.facts.operatingSystem),
            "- | - | build - | kernel 6.1.0-28-amd64 | x86_64");
  EXPECT_EQ(FakeSystem::WithoutDiskHealth(without),
            (Strings{"operating system: cannot read " + root + "/etc/os-release: Is a directory",
                     "network adapters: cannot read " + root + "/sys/class/net: Not a directory"}));
}

// What a folder of /sys lists and has, looked at with the standard library, apart from the
// readers' own system calls.
std::vector<std::string> EntriesOf(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  return names;
}

std::string FirstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

bool Has(const std::filesystem::path& entry, const char* name) {
  std::error_code ec;
  return std::filesystem::is_symlink(entry / name, ec) || std::filesystem::exists(entry / name, ec);
}

// The running system, whatever its disks and adapters (CI's machines have virtio disks, loop
// and zram devices, ifb interfaces; a PC has more): every disk is a /sys/block entry with a
// device, and every such entry is a disk unless it is a partition, an optical drive, a hidden
// NVMe path or an empty drive; the same for the network adapters of /sys/class/net.
TEST(LinuxMachineFacts, ThisMachinesOwnSys) {
  const FactsReading reading = ReadMachineFacts();
  for (const std::string& w : reading.warnings) EXPECT_EQ(w.find("disks:"), std::string::npos) << w;
  for (const std::string& w : reading.warnings)
    EXPECT_EQ(w.find("network adapters:"), std::string::npos) << w;

  std::set<std::string> disks, expectedDisks;
  for (const DiskFacts& d : reading.facts.disks) disks.insert(Shown(d.name));
  for (const std::string& name : EntriesOf("/sys/block")) {
    const std::filesystem::path entry = std::filesystem::path("/sys/block") / name;
    const bool emptyDrive =
        FirstLine(entry / "removable") == "1" && FirstLine(entry / "size") == "0";
    if (Has(entry, "device") && !Has(entry, "partition") && name.rfind("sr", 0) != 0 &&
        FirstLine(entry / "hidden") != "1" && !emptyDrive)
      expectedDisks.insert(name);
  }
  EXPECT_EQ(disks, expectedDisks);
  for (const std::string& name : disks)
    for (const char* virtualKind : {"loop", "zram", "ram", "dm-"})
      EXPECT_NE(name.rfind(virtualKind, 0), 0u) << name << " is no physical disk";

  std::set<std::string> adapters, expectedAdapters;
  for (const NetworkAdapterFacts& a : reading.facts.networkAdapters) adapters.insert(Shown(a.name));
  for (const std::string& name : EntriesOf("/sys/class/net")) {
    const std::filesystem::path entry = std::filesystem::path("/sys/class/net") / name;
    if (Has(entry, "device") && !FirstLine(entry / "address").empty())
      expectedAdapters.insert(name);
  }
  EXPECT_EQ(adapters, expectedAdapters);
  EXPECT_FALSE(adapters.count("lo"));
  for (const std::string& name : adapters) EXPECT_NE(name.rfind("ifb", 0), 0u) << name;
}

}  // namespace
}  // namespace brask::machine

namespace brask::machine {
namespace {

std::string FixtureEdid(const std::string& name) {
  std::ifstream in(test::FixtureDir().parent_path() / "edid" / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a technician checks is read on every reading: a laptop's battery, its panel, its
// firmware; and each of those sources that fails names itself and costs only its own part.
TEST(LinuxMachineFacts, TheChecksBeforeAPcLeavesAreSourcesOfTheirOwn) {
  FakeSystem system;
  const FakeSystemTree& t = system.tree;
  t.File("sys/class/power_supply/BAT0/type", "Battery\n");
  t.File("sys/class/power_supply/BAT0/energy_full_design", "57000000\n");
  t.File("sys/class/power_supply/BAT0/energy_full", "45030000\n");
  t.File("sys/class/drm/card0-eDP-1/status", "connected\n");
  t.File("sys/class/drm/card0-eDP-1/edid", FixtureEdid("LGD-01E9-68B85E.bin"));
  t.File("sys/firmware/efi/efivars/placeholder", "");
  const FactsReading reading = system.ReadAll();
  ASSERT_EQ(reading.facts.batteries.size(), 1u);
  EXPECT_EQ(reading.facts.batteries[0].fullChargeCapacityMilliwattHours, 45030u);
  ASSERT_EQ(reading.facts.displays.size(), 1u);
  EXPECT_EQ(reading.facts.displays[0].makerId, "LGD");
  ASSERT_TRUE(reading.facts.firmwareSecurity);
  EXPECT_EQ(reading.facts.firmwareSecurity->bootMode, BootMode::Uefi);
  EXPECT_EQ(reading.facts.firmwareSecurity->secureBoot, SecureBootState::NotAvailable);
  EXPECT_EQ(reading.facts.firmwareSecurity->tpm, TpmVersion::None);
  for (const std::string& w : reading.warnings) {
    for (const char* source : {"disk health: ", "batteries: ", "displays: ", "firmware security: "})
      EXPECT_NE(w.rfind(source, 0), 0u) << w;
  }

  // The batteries' folder a file, the panel's EDID cut short: each says so, under its name.
  FakeSystem broken;
  broken.tree.File("proc/sys/kernel/hostname", "serwis-07\n");
  broken.tree.File("sys/class/power_supply", "not a folder\n");
  broken.tree.File("sys/class/drm/card0-eDP-1/status", "connected\n");
  broken.tree.File("sys/class/drm/card0-eDP-1/edid",
                   FixtureEdid("LGD-01E9-68B85E.bin").substr(0, 100));
  const FactsReading faulty = broken.ReadAll();
  EXPECT_TRUE(faulty.facts.batteries.empty());
  EXPECT_TRUE(faulty.facts.displays.empty());
  EXPECT_EQ(ComputerText(faulty.facts.computer), "serwis-07 | domain - | workgroup -");
  ASSERT_TRUE(faulty.facts.firmwareSecurity) << "read as ever";
  EXPECT_EQ(faulty.facts.firmwareSecurity->bootMode, BootMode::Legacy);
  Strings named;
  for (const std::string& w : faulty.warnings) {
    if (w.rfind("batteries: ", 0) == 0 || w.rfind("displays: ", 0) == 0) named.push_back(w);
  }
  ASSERT_EQ(named.size(), 2u) << ::testing::PrintToString(faulty.warnings);
  EXPECT_NE(named[0].find(broken.dir.path().string() + "/sys/class/power_supply"),
            std::string::npos)
      << named[0];
  EXPECT_NE(named[1].find("card0-eDP-1"), std::string::npos) << named[1];
}

}  // namespace
}  // namespace brask::machine
