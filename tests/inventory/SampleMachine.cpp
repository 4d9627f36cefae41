/*
 * Builds one made-up computer in code: a raw SMBIOS table, a graphics adapter and the facts a
 * running system would report. SampleTable assembles the table from the options, the SampleMachine
 * constructor parses it into a reader, and FromFile and Live hand that reader out without or with
 * the live parts. WithStrings numbers the strings of those structures in which a text may be
 * empty. The table and the facts describe the same battery with slightly different figures, so a
 * test can tell which source a value came from.
 */
#include "SampleMachine.h"

#include "support/TableBuilder.h"

namespace brask::test {

// Takes the structure by value and returns the changed copy, so the caller's one stays as it was.
// With an empty serial, the system structure in SampleTable gets 1 at 0x04, 2 at 0x05, nothing at
// 0x07 and 3 at 0x19.
Structure WithStrings(Structure s, const std::vector<std::pair<size_t, std::string>>& strings) {
  std::vector<std::string> set;
  for (const auto& [offset, text] : strings) {
    if (text.empty()) continue;  // an empty string would end the set
    set.push_back(text);
    // The size is read after the push, so numbering starts at 1. That is what SMBIOS needs, since
    // 0 in a string field means there is no string.
    s.Byte(offset, static_cast<uint8_t>(set.size()));
  }
  return s.Strings(set);
}

namespace {

// Adds the structures, each with its own handle, closes the table and labels it as SMBIOS 3.2.
// Fields that are not set here stay as the builder leaves them.
smbios::TRawSMBIOSData SampleTable(const SampleOptions& o) {
  TableBuilder t;
  t.Add(WithStrings(Structure(0, 0x1A, 0x0000),
                    {{0x04, "Example BIOS Corp."}, {0x05, "EX1.23"}, {0x08, o.biosDate}}));
  Structure system(1, 0x1B, 0x0001);
  // The 16 bytes go in as given, at offsets 0x08 to 0x17. No byte order is applied here, so a
  // reader that swaps the first three groups will print them swapped.
  for (size_t i = 0; i < o.uuid.size(); ++i) system.Byte(0x08 + i, o.uuid[i]);
  t.Add(WithStrings(
      system, {{0x04, o.text}, {0x05, "ExampleBook 15"}, {0x07, o.serial}, {0x19, "SKU-42"}}));
  t.Add(Structure(2, 0x0F, 0x0002)
            .Byte(0x04, 1)
            .Byte(0x05, 2)
            .Byte(0x07, 3)
            .Strings({"Example Boards", "EB-Z790", "MB-SN-0002"}));
  t.Add(
      WithStrings(Structure(3, 0x15, 0x0003).Byte(0x05, 0x0A),  // Notebook
                  {{0x04, "Example Computers"}, {0x07, o.chassisSerial}, {0x08, "ASSET-TAG-77"}}));
  // The voltage byte 0x8B has its top bit set, so the low seven bits are tenths of a volt: 0x0B =
  // 11, or 1.1 V. The three 0xFFFF words are the cache handles and say that no cache structure is
  // given. Cores (6), enabled cores (4) and threads (12) all differ, so a reader that mixes them
  // up is noticed.
  t.Add(Structure(4, 0x30, 0x0004)
            .Byte(0x04, 1)
            .Byte(0x05, 0x03)  // Central Processor
            .Byte(0x06, 0xC6)  // Core i7
            .Byte(0x07, 2)
            .Qword(0x08, 0xBFEBFBFF000906A3ull)
            .Byte(0x10, 3)
            .Byte(0x11, 0x8B)  // 1.1 V
            .Word(0x12, 100)
            .Word(0x14, 4700)
            .Word(0x16, 2400)
            .Byte(0x18, 0x41)  // populated, enabled
            .Word(0x1A, 0xFFFF)
            .Word(0x1C, 0xFFFF)
            .Word(0x1E, 0xFFFF)
            .Byte(0x23, 6)
            .Byte(0x24, 4)
            .Byte(0x25, 12)
            .Word(0x28, 0xC6)
            .Strings({"U3E1", "Intel(R) Corporation", "Intel(R) Core(TM) i7-1185G7"}));
  t.Add(WithStrings(Structure(17, 0x28, 0x0011)
                        .Word(0x04, 0x0010)
                        .Word(0x0C, 8192)  // MB
                        .Byte(0x0E, 0x0D)  // SODIMM
                        .Byte(0x12, 0x1A)  // DDR4
                        .Word(0x15, 3200),
                    {{0x10, o.text},
                     {0x11, "BANK 0"},
                     {0x17, "Example RAM Inc."},
                     {0x18, "RAMSN001"},
                     {0x1A, "EXR-8G-3200"}}));
  // The size word is not set, and a size of 0 marks a socket without a module. The handle at 0x04
  // puts it in the same memory array as the first slot.
  t.Add(Structure(17, 0x28, 0x0012).Word(0x04, 0x0010).Byte(0x10, 1).Strings({"DIMM B"}));
  t.Add(Structure(9, 0x11, 0x0009)
            .Byte(0x04, 1)
            .Byte(0x05, 0xA5)  // PCI Express
            .Byte(0x06, 0x0D)  // x16
            .Byte(0x07, 0x04)  // In use
            .Byte(0x08, 0x04)
            .Word(0x09, 1)
            .Strings({"PCIe x16 Slot 1"}));
  t.Add(Structure(8, 0x09, 0x0008)
            .Byte(0x04, 1)
            .Byte(0x05, 0x00)
            .Byte(0x06, 2)
            .Byte(0x07, 0x12)  // Access Bus (USB)
            .Byte(0x08, 0x10)  // USB
            .Strings({"J1A1", "USB 1"}));
  // The design capacity is 5700 times the multiplier 10 at 0x15, so 57000 mWh. The date word packs
  // the year since 1980, the month and the day: 44 << 9 | 1 << 5 | 15 = 0x582F, which is 15
  // January 2024. The plain date and serial strings at 0x06 and 0x07 are not set, so both have to
  // come from the SBDS words.
  t.Add(Structure(22, 0x1A, 0x0016)
            .Byte(0x04, 1)
            .Byte(0x05, 2)
            .Byte(0x08, 3)
            .Byte(0x09, 0x02)  // Unknown: the SBDS chemistry string says it
            .Word(0x0A, 5700)
            .Word(0x0C, 11400)
            .Byte(0x0E, 4)
            .Word(0x10, 0x2BCD)
            .Word(0x12, ((2024 - 1980) << 9) | (1 << 5) | 15)
            .Byte(0x14, 5)
            .Byte(0x15, 10)
            .Strings({"Front", "Example Cells", "EXB-57", "Rev 1", "LION"}));
  t.End();
  return t.Data(3, 2);
}

}  // namespace

// The reader lives on the heap, so its address stays the same when a SampleMachine is moved. The
// text is kept as well because Live needs it again for the disk's model.
SampleMachine::SampleMachine(const SampleOptions& options)
    : reader_(std::make_unique<smbios::TSmbiosReader>(SampleTable(options))), text_(options.text) {}

inventory::MachineInventory SampleMachine::FromFile() const {
  return {*reader_, std::nullopt, std::nullopt, std::nullopt};
}

std::vector<graphics::GraphicsAdapterInfo> SampleAdapters() {
  graphics::GraphicsAdapterInfo adapter;
  adapter.Name = u"Intel(R) Iris(R) Xe Graphics";
  adapter.AdapterDACType = u"Internal";
  adapter.AdapterRAM = int64_t{1} << 30;
  return {adapter};
}

machine::MachineFacts SampleFacts(const std::string& diskModel) {
  machine::MachineFacts facts;
  facts.computer = machine::ComputerFacts{"pc-serwis-01", "example.org", std::nullopt};
  facts.operatingSystem = machine::OperatingSystemFacts{"Debian GNU/Linux 12 (bookworm)", "12",
                                                        std::nullopt, "6.1.0-18-amd64", "x86_64"};
  machine::DiskFacts disk;
  disk.name = "nvme0n1";
  disk.model = diskModel;
  disk.serialNumber = "S5H9NS0N123456";
  disk.firmwareRevision = "2B2QEXM7";
  disk.sizeBytes = 512110190592ull;
  disk.interfaceType = "NVMe";
  disk.kind = machine::DiskKind::SSD;
  facts.disks.push_back(disk);
  facts.networkAdapters.push_back(
      {"enp3s0", "00:1A:2B:3C:4D:5E", machine::NetworkKind::Wired, true});
  facts.networkAdapters.push_back(
      {"wlp2s0", "00:1A:2B:3C:4D:5F", machine::NetworkKind::Wireless, true});
  // The table's battery as the system reads it: its serial number in decimal (the table's
  // SBDS serial is 2BCDh), its model the table's Device Name.
  machine::BatteryWear battery;
  battery.name = "BAT0";
  battery.manufacturer = "Example Cells";
  battery.model = "EXB-57";
  battery.serialNumber = "11213";
  // Differs on purpose-made figures from the table's 57000 mWh, which shows whose design capacity
  // ended up in a document.
  battery.designCapacityMilliwattHours = 57720;
  battery.fullChargeCapacityMilliwattHours = 50570;
  battery.cycleCount = 312;
  facts.batteries.push_back(battery);
  machine::DisplayFacts monitor;
  monitor.connector = "card0-DP-1";
  monitor.makerId = "HWP";
  monitor.makerName = "Hewlett Packard";
  monitor.productCode = 0x0A72;
  monitor.modelName = "HP LP2065";
  monitor.serialText = "CNG70800C3";
  monitor.weekOfManufacture = 8;
  monitor.yearOfManufacture = 2007;
  facts.displays.push_back(monitor);
  // Unlike the monitor above, the panel has no model name, serial or week. Its name can come from
  // the texts alone, and its date is just a year.
  machine::DisplayFacts panel;
  panel.connector = "card0-eDP-1";
  panel.makerId = "AUO";
  panel.makerName = "AU Optronics";
  panel.productCode = 0x21ED;
  panel.texts = {"AUO", "B156HAN02.1"};
  panel.yearOfManufacture = 2016;
  facts.displays.push_back(panel);
  facts.firmwareSecurity = machine::FirmwareSecurity{
      machine::BootMode::Uefi, machine::SecureBootState::On, machine::TpmVersion::V2_0, "IFX"};
  return facts;
}

// Starts from FromFile and fills in two parts, so the last member of the inventory stays unset
// here too.
inventory::MachineInventory SampleMachine::Live() const {
  inventory::MachineInventory machine = FromFile();
  machine.adapters = SampleAdapters();
  machine.facts = SampleFacts(text_);  // facts are UTF-8 already; tests give UTF-8 here
  return machine;
}

}  // namespace brask::test
