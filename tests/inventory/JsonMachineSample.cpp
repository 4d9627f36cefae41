// Prints the document of a small table with every fact of the machine filled in, for the
// schema test: the writer's own output for each member the schema describes.
#include <cstdio>

#include "inventory/InventoryDocument.h"
#include "support/TableBuilder.h"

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
  facts.computer = {"pc-01", "firma.local", "BIURO"};
  facts.operatingSystem = {"Microsoft Windows 11 Pro", "10.0.22631", "22631", "6.1.0-28-amd64",
                           "64-bit"};
  facts.disks.push_back({"\\\\.\\PHYSICALDRIVE0", "Samsung SSD 980 PRO 1TB", "0025_3852.",
                         "5B2QGXA7", 18446744073709551615u, "NVMe", machine::DiskKind::SSD, false});
  facts.disks.push_back(
      {"sdb", "ST1000DM010", "Z9A1B2C3", "CC43", 1, "SATA", machine::DiskKind::HDD, true});
  facts.disks.push_back({});
  facts.networkAdapters.push_back(
      {"enp3s0", "00:1A:2B:3C:4D:5E", machine::NetworkKind::Wired, true});
  facts.networkAdapters.push_back(
      {"Intel(R) Wi-Fi 6 AX201", "A4:B1:C1:D2:E3:F4", machine::NetworkKind::Wireless, true});
  facts.networkAdapters.push_back({});
  const std::string document =
      inventory::InventoryJson(reader, {}, {}, inventory::Layout::Pretty, facts);
  std::fwrite(document.data(), 1, document.size(), stdout);
  return 0;
}
