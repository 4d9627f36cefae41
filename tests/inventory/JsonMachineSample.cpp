// Prints the document of a small table with every fact of the machine filled in, for the
// schema test: the writer's own output for each member the schema describes.
#include <cstdio>

#include "inventory/InventoryDocument.h"
#include "support/TableBuilder.h"

// A table with one system structure is read, MachineFacts is filled by hand, and InventoryJson's
// pretty text for both goes to standard output. Complete records stand beside partly filled and
// default ones, so that optional members occur with a value and without one. The label and adapter
// providers are left empty.
int main() {
  using namespace brask;
  test::TableBuilder t;
  t.Add(test::Structure(1, 0x1B, 0x0100).Byte(0x05, 1).Strings({"ThinkPad"})).End();
  smbios::TRawSMBIOSData data;
  data.SMBIOSMajorVersion = 3;
  data.SMBIOSMinorVersion = 2;
  data.SMBIOSTableData = t.Bytes();
  data.Length = static_cast<uint32_t>(data.SMBIOSTableData.size());
  const smbios::TSmbiosReader reader(data);

  machine::MachineFacts facts;
  // These records are filled by position, so the values must follow the member order of the
  // struct. Two neighbouring strings that change places still compile and end up under the wrong
  // names.
  facts.computer = {"pc-01", "firma.local", "BIURO"};
  facts.operatingSystem = {"Microsoft Windows 11 Pro", "10.0.22631", "22631", "6.1.0-28-amd64",
                           "64-bit"};
  // 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit value; it has to come out digit
  // for digit, neither negative nor rounded.
  facts.disks.push_back({"\\\\.\\PHYSICALDRIVE0", "Samsung SSD 980 PRO 1TB", "0025_3852.",
                         "5B2QGXA7", 18446744073709551615u, "NVMe", machine::DiskKind::SSD, false});
  facts.disks.push_back(
      {"sdb", "ST1000DM010", "Z9A1B2C3", "CC43", 1, "SATA", machine::DiskKind::HDD, true});
  // A record with nothing set shows what the writer makes of the default values.
  facts.disks.push_back({});
  facts.networkAdapters.push_back(
      {"enp3s0", "00:1A:2B:3C:4D:5E", machine::NetworkKind::Wired, true});
  facts.networkAdapters.push_back(
      {"Intel(R) Wi-Fi 6 AX201", "A4:B1:C1:D2:E3:F4", machine::NetworkKind::Wireless, true});
  facts.networkAdapters.push_back({});

  // This record and the next fill different optional members, and between them each one is set at
  // least once. A 0 is a real reading here, unlike nullopt.
  machine::DiskHealth nvme{"nvme0n1",
                           machine::DiskHealthProtocol::Nvme,
                           true,
                           0,
                           1234,
                           38,
                           3,
                           100,
                           10,
                           std::nullopt,
                           std::nullopt,
                           std::nullopt,
                           0,
                           17};
  // The -2 puts a negative number into the document.
  machine::DiskHealth ata{"\\\\.\\PHYSICALDRIVE1",
                          machine::DiskHealthProtocol::Ata,
                          false,
                          std::nullopt,
                          42000,
                          -2,
                          std::nullopt,
                          std::nullopt,
                          std::nullopt,
                          8,
                          1,
                          18446744073709551615u,
                          std::nullopt,
                          std::nullopt};
  machine::DiskHealth bare;
  bare.disk = "sdc";
  facts.diskHealth = {nvme, ata, bare};
  facts.diskHealthNeedsAdministrator = true;
  facts.batteries.push_back({"BAT0", "SMP", "5B10W13930", "1234", 57000, 45030, 312});
  // The 48000 after 40000 makes the later figure the larger one, the reverse of BAT0.
  facts.batteries.push_back({"BAT1", std::nullopt, std::nullopt, std::nullopt, 40000, 48000, 0});
  facts.batteries.push_back({});
  machine::DisplayFacts display;
  display.connector = "card0-HDMI-A-1";
  display.makerId = "SAM";
  display.makerName = "Samsung Electric Company";
  display.productCode = 0x0BC8;
  display.modelName = "S24F350";
  display.serialText = "H4ZK300123";
  display.serialNumber = 0x30303030;
  display.texts = {"LG Display", "LP140WF6-SPB7"};
  display.weekOfManufacture = 21;
  display.yearOfManufacture = 2019;
  display.modelYear = 2019;
  display.edidVersion = 1;
  display.edidRevision = 3;
  display.digital = true;
  display.widthMillimetres = 521;
  display.heightMillimetres = 293;
  // Agrees with the size above: 521 by 293 mm has a diagonal of about 597.7 mm, and divided by
  // 25.4 that is 23.5 inches.
  display.diagonalInches = 23.5;
  display.nativeWidth = 1920;
  display.nativeHeight = 1080;
  display.refreshHz = 60.0;
  display.interlaced = false;
  machine::DisplayFacts bareDisplay;
  bareDisplay.connector = "Virtual-1";
  bareDisplay.makerId = "RHT";
  facts.displays = {display, bareDisplay};
  facts.firmwareSecurity = machine::FirmwareSecurity{
      machine::BootMode::Uefi, machine::SecureBootState::On, machine::TpmVersion::V2_0, "IBM"};
  const std::string document =
      inventory::InventoryJson(reader, {}, {}, inventory::Layout::Pretty, facts);
  // The length is passed explicitly, and no line break is added because the document ends with its
  // own.
  std::fwrite(document.data(), 1, document.size(), stdout);
  return 0;
}
