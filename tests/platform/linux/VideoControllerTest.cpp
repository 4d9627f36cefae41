// Win32_VideoController on Linux, answered from fake sysfs trees.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "base/Error.h"
#include "graphics/GraphicsAdapters.h"
#include "platform/linux/Wmi.h"
#include "platform/linux/WmiVideoController.h"
#include "support/Fixtures.h"

namespace brask::graphics {
namespace {

namespace fs = std::filesystem;
using platform::WmiNull;
using platform::WmiValue;

void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream(file) << text;
}

// One PCI function below <root>/bus/pci/devices, with the attributes the kernel gives.
struct PciDevice {
  std::string address;
  std::string pciClass = "0x030000";
  std::string vendor = "0x8086", device = "0x5917";
  std::string subVendor = "0x17aa", subDevice = "0x2245", revision = "0x07";
  std::optional<std::string> driver = "i915";
  std::string resource = "";  // lines of "start end flags"
  std::optional<std::string> vramTotal = std::nullopt;

  void Create(const fs::path& root) const {
    const fs::path dir = root / "bus" / "pci" / "devices" / address;
    fs::create_directories(dir);
    WriteText(dir / "class", pciClass + "\n");
    WriteText(dir / "vendor", vendor + "\n");
    WriteText(dir / "device", device + "\n");
    WriteText(dir / "subsystem_vendor", subVendor + "\n");
    WriteText(dir / "subsystem_device", subDevice + "\n");
    WriteText(dir / "revision", revision + "\n");
    WriteText(dir / "resource", resource);
    if (vramTotal) WriteText(dir / "mem_info_vram_total", *vramTotal + "\n");
    if (driver) {
      const fs::path target = root / "bus" / "pci" / "drivers" / *driver;
      fs::create_directories(target);
      fs::create_symlink(target, dir / "driver");
    }
  }
};

const std::string kNoBars = "0x0000000000000000 0x0000000000000000 0x0000000000000000\n";

// The tests' own PCI ID database: names that do not depend on the machine's pci.ids.
const fs::path kPciIds = fs::path(BRASK_TESTS_DIR) / "platform" / "linux" / "pci.ids";

struct Answer {
  std::u16string name, pnp;
  WmiValue dac, ram;
};

std::vector<Answer> Query(const fs::path& root) {
  auto services = platform::os_linux::CreateLinuxWmiLocator(root, kPciIds)
                      ->ConnectServer(u"localhost", u"root\\CIMV2", u"", u"");
  auto set = services->ExecQuery(
      u"SELECT Name,AdapterDACType,AdapterRAM,PNPDeviceID  FROM Win32_VideoController", u"WQL", 32);
  std::vector<Answer> answers;
  while (auto o = set->Next())
    answers.push_back({std::get<std::u16string>(o->Get(u"Name")),
                       std::get<std::u16string>(o->Get(u"PNPDeviceID")), o->Get(u"AdapterDACType"),
                       o->Get(u"AdapterRAM")});
  return answers;
}

TEST(LinuxVideoController, OneObjectPerDisplayControllerInAddressOrder) {
  test::TempDir sys;
  // Created out of order. Bus 0a must come before bus 10 and domain 10000 after 0000.
  PciDevice{.address = "10000:00:00.0",
            .vendor = "0x1af4",
            .device = "0x1050",
            .subVendor = "0x1af4",
            .subDevice = "0x1100",
            .revision = "0x01",
            .driver = "virtio-pci",
            .resource = kNoBars}
      .Create(sys.path());
  PciDevice{.address = "0000:10:00.0",
            .pciClass = "0x030200",
            .vendor = "0x1002",
            .device = "0x67df",
            .subVendor = "0x1458",
            .subDevice = "0x22fc",
            .revision = "0xe7",
            .driver = "amdgpu",
            .resource = "0x00000000e0000000 0x00000000efffffff 0x000000000014220c\n",
            .vramTotal = "8589934592"}
      .Create(sys.path());
  PciDevice{.address = "0000:0a:00.0",
            .pciClass = "0x030000",
            .vendor = "0xbeef",
            .device = "0x0001",
            .subVendor = "0x0000",
            .subDevice = "0x0000",
            .revision = "0x00",
            .driver = std::nullopt,
            .resource = kNoBars}
      .Create(sys.path());
  PciDevice{.address = "0000:00:02.0",
            .resource =
                "0x00000000f0000000 0x00000000f0ffffff 0x0000000000140204\n"
                "0x0000000000000000 0x0000000000000000 0x0000000000000000\n"
                "0x00000000c0000000 0x00000000cfffffff 0x000000000014220c\n"
                "0x000000000000f000 0x000000000000f03f 0x0000000000040101\n"}
      .Create(sys.path());
  // Not display controllers: a network card and a storage controller.
  PciDevice{.address = "0000:00:03.0", .pciClass = "0x020000", .driver = "e1000"}.Create(
      sys.path());
  PciDevice{.address = "0000:00:01.0", .pciClass = "0x010802", .driver = "nvme"}.Create(sys.path());

  const auto answers = Query(sys.path());
  ASSERT_EQ(answers.size(), 4u);

  EXPECT_EQ(answers[0].name, u"Intel Corporation UHD Graphics 620 (test list)");
  EXPECT_EQ(answers[0].dac, WmiValue(std::u16string(u"i915")));
  EXPECT_EQ(answers[0].ram, WmiValue(int64_t{268435456})) << "the largest memory BAR";
  EXPECT_EQ(answers[0].pnp, u"PCI\\VEN_8086&DEV_5917&SUBSYS_224517AA&REV_07\\0000:00:02.0");

  EXPECT_EQ(answers[1].name, u"Device beef:0001") << "no name in the database: the IDs";
  EXPECT_EQ(answers[1].dac, WmiValue(WmiNull{})) << "no driver bound";
  EXPECT_EQ(answers[1].ram, WmiValue(WmiNull{})) << "no memory BAR";
  EXPECT_EQ(answers[1].pnp, u"PCI\\VEN_BEEF&DEV_0001&SUBSYS_00000000&REV_00\\0000:0A:00.0");

  EXPECT_EQ(answers[2].dac, WmiValue(std::u16string(u"amdgpu")));
  EXPECT_EQ(answers[2].ram, WmiValue(int64_t{4294967295})) << "8 GiB of VRAM, capped at 32 bits";
  EXPECT_EQ(answers[2].pnp, u"PCI\\VEN_1002&DEV_67DF&SUBSYS_22FC1458&REV_E7\\0000:10:00.0");

  EXPECT_EQ(answers[3].name, u"Red Hat, Inc. Virtio 1.0 GPU (test list)");
  EXPECT_EQ(answers[3].pnp, u"PCI\\VEN_1AF4&DEV_1050&SUBSYS_11001AF4&REV_01\\10000:00:00.0");
}

TEST(LinuxVideoController, AdapterRamSources) {
  struct Case {
    const char* what;
    std::string resource;
    std::optional<std::string> vram;
    WmiValue ram;
  };
  const Case cases[] = {
      {"kernel's VRAM figure wins over the BAR",
       "0x00000000e0000000 0x00000000efffffff 0x000000000014220c\n", "2147483648",
       int64_t{2147483648}},
      {"VRAM of 0 falls back to the BAR",
       "0x00000000e0000000 0x00000000efffffff 0x000000000014220c\n", "0", int64_t{268435456}},
      {"64-bit BAR of 16 GiB capped", "0x0000004000000000 0x00000043ffffffff 0x000000000014220c\n",
       std::nullopt, int64_t{4294967295}},
      {"I/O ports are not memory", "0x000000000000e000 0x000000000000e0ff 0x0000000000040101\n",
       std::nullopt, WmiNull{}},
      {"empty resource file", "", std::nullopt, WmiNull{}},
      {"garbage lines are skipped", "not a resource line\n0x1000 0x1fff 0x200\n", std::nullopt,
       int64_t{4096}},
  };
  for (const auto& c : cases) {
    test::TempDir sys;
    PciDevice{.address = "0000:00:02.0", .resource = c.resource, .vramTotal = c.vram}.Create(
        sys.path());
    const auto answers = Query(sys.path());
    ASSERT_EQ(answers.size(), 1u) << c.what;
    EXPECT_EQ(answers[0].ram, c.ram) << c.what;
  }
}

TEST(LinuxVideoController, NoPciBusMeansNoAdapters) {
  test::TempDir sys;
  EXPECT_TRUE(Query(sys.path()).empty());
}

// The PCI ID database decides the names only: whatever state it is in, every adapter is listed
// with all its properties, and a database libpci cannot read whole names none of them.
TEST(LinuxVideoController, PciIdDatabaseCostsAtMostTheNames) {
  const std::string good =
      "# PCI IDs\n"
      "8086  Intel Corporation\n"
      "\t5917  UHD Graphics 620\n"
      "1af4  Red Hat, Inc.\n";
  const std::u16string intel = u"Intel Corporation UHD Graphics 620";
  const std::u16string redHat = u"Red Hat, Inc. Device 1050";  // the vendor known, not the device
  const std::u16string intelIds = u"Device 8086:5917", redHatIds = u"Device 1af4:1050";
  struct Case {
    const char* what;
    std::optional<std::string> database;  // nullopt: no file there
    std::u16string first, second;
    bool folder = false;  // a folder where the file should be
  };
  const Case cases[] = {
      {"a good database", good, intel, redHat},
      {"no database", std::nullopt, intelIds, redHatIds},
      {"an empty database", "", intelIds, redHatIds},
      {"one bad line after the names", good + "zzzz  not an ID\n", intelIds, redHatIds},
      {"a bad line first", "8086 Intel Corporation\n" + good, intelIds, redHatIds},
      {"a duplicate vendor", good + "8086  Intel again\n", intelIds, redHatIds},
      {"a device without its vendor", "\t5917  UHD Graphics 620\n", intelIds, redHatIds},
      {"nesting too deep", good + "\t\t\t\t5917  UHD\n", intelIds, redHatIds},
      {"a line too long", good + "8087  " + std::string(2000, 'x') + "\n", intelIds, redHatIds},
      {"a folder in place of the file", std::nullopt, intelIds, redHatIds, true},
  };
  for (const auto& c : cases) {
    test::TempDir sys;
    PciDevice{.address = "0000:00:02.0"}.Create(sys.path());
    PciDevice{
        .address = "0000:01:00.0", .vendor = "0x1af4", .device = "0x1050", .driver = "virtio-pci"}
        .Create(sys.path());
    const fs::path database = sys.path() / "pci.ids";
    if (c.database) WriteText(database, *c.database);
    if (c.folder) fs::create_directory(database);

    const auto objects = platform::os_linux::ListVideoControllers(sys.path(), database);
    ASSERT_EQ(objects.size(), 2u) << c.what;
    EXPECT_EQ(objects[0].at(u"Name"), WmiValue(c.first)) << c.what;
    EXPECT_EQ(objects[0].at(u"Caption"), WmiValue(c.first)) << c.what;
    EXPECT_EQ(objects[0].at(u"AdapterDACType"), WmiValue(std::u16string(u"i915"))) << c.what;
    EXPECT_EQ(
        objects[0].at(u"PNPDeviceID"),
        WmiValue(std::u16string(u"PCI\\VEN_8086&DEV_5917&SUBSYS_224517AA&REV_07\\0000:00:02.0")))
        << c.what;
    EXPECT_EQ(objects[1].at(u"Name"), WmiValue(c.second)) << c.what;
    EXPECT_EQ(objects[1].at(u"DeviceID"), WmiValue(std::u16string(u"VideoController2"))) << c.what;
    EXPECT_EQ(objects[1].at(u"AdapterDACType"), WmiValue(std::u16string(u"virtio-pci"))) << c.what;
  }
}

TEST(LinuxVideoController, UnknownClassOrPropertyIsAClearError) {
  test::TempDir sys;
  auto services = platform::os_linux::CreateLinuxWmiLocator(sys.path())
                      ->ConnectServer(u"localhost", u"root\\CIMV2", u"", u"");
  try {
    services->ExecQuery(u"SELECT Name,VideoMemoryType FROM Win32_VideoController", u"WQL", 32);
    FAIL() << "an unknown property was accepted";
  } catch (const base::Error& e) {
    EXPECT_NE(std::string(e.what()).find("VideoMemoryType"), std::string::npos) << e.what();
  }
  try {
    services->ExecQuery(u"SELECT Name FROM Win32_VideoAdapter", u"WQL", 32);
    FAIL() << "an unknown class was accepted";
  } catch (const base::Error& e) {
    EXPECT_NE(std::string(e.what()).find("Win32_VideoAdapter"), std::string::npos) << e.what();
  }
}

// The two adapter queries end to end, over the Linux classes of a fake tree.
TEST(LinuxVideoController, FeedsTheGraphicsLineAndDetails) {
  test::TempDir sys;
  PciDevice{.address = "0000:00:02.0",
            .resource = "0x00000000c0000000 0x00000000cfffffff 0x000000000014220c\n"}
      .Create(sys.path());
  PciDevice{.address = "0000:01:00.0",
            .vendor = "0xbeef",
            .device = "0x0001",
            .driver = std::nullopt,
            .resource = kNoBars}
      .Create(sys.path());
  platform::ScopedWmiLocator linux(
      [root = sys.path()] { return platform::os_linux::CreateLinuxWmiLocator(root, kPciIds); });
  EXPECT_EQ(GraphicsCardLine(),
            u"Karta graficzna: Intel Corporation UHD Graphics 620 (test list), Device beef:0001");
  EXPECT_EQ(GraphicsCardDetails(),
            u"NAME: Intel Corporation UHD Graphics 620 (test list)\r\nTYPE: i915\r\n"
            u"AdapterRAM: 268435456\r\n"
            u"PNPDeviceID: PCI\\VEN_8086&DEV_5917&SUBSYS_224517AA&REV_07\\0000:00:02.0\r\n\r\n"
            u"NAME: Device beef:0001\r\nTYPE: \r\nAdapterRAM: \r\n"
            u"PNPDeviceID: PCI\\VEN_BEEF&DEV_0001&SUBSYS_224517AA&REV_07\\0000:01:00.0\r\n\r\n");
}

}  // namespace
}  // namespace brask::graphics
