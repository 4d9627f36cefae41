#include "robust/MalformedInputs.h"

#include <algorithm>
#include <string_view>

#include "support/TableBuilder.h"

namespace brask::test {

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Text(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes EndOfTable() {
  return Structure(127, 4, 0xFEFF).Serialize();
}

// A processor named "CPU" with 4 cores and 8 threads and no cache links.
Structure Processor(uint16_t handle) {
  return Structure(4, 0x30, handle).Byte(0x10, 1).Byte(0x23, 4).Byte(0x25, 8).Strings({"CPU"});
}

std::string Linked(const void* link) {
  return link ? "linked" : "none";
}

// A dmidecode entry point ("_SM_", 31 bytes, padded to 32) that puts a table of `length`
// bytes at offset 20h.
Bytes Sm2EntryPoint(uint16_t length) {
  Bytes ep(0x20, 0);
  const Bytes anchor = Text("_SM_");
  std::copy(anchor.begin(), anchor.end(), ep.begin());
  ep[0x05] = 0x1F;
  ep[0x06] = 2;
  ep[0x07] = 8;
  ep[0x16] = static_cast<uint8_t>(length);
  ep[0x17] = static_cast<uint8_t>(length >> 8);
  ep[0x18] = 0x20;
  return ep;
}

// A dmidecode entry point ("_SM3_", 24 bytes, padded to 32) for SMBIOS 3.5 that gives a table
// of at most `maximum` bytes at offset 20h.
Bytes Sm3EntryPoint(uint32_t maximum) {
  Bytes ep(0x20, 0);
  const Bytes anchor = Text("_SM3_");
  std::copy(anchor.begin(), anchor.end(), ep.begin());
  ep[0x06] = 0x18;
  ep[0x07] = 3;
  ep[0x08] = 5;
  for (int i = 0; i < 4; ++i) ep[0x0C + i] = static_cast<uint8_t>(maximum >> (8 * i));
  ep[0x10] = 0x20;
  return ep;
}

Bytes OemStrings255() {
  std::vector<std::string> strings;
  for (int i = 1; i <= 255; ++i) strings.push_back(std::string("s").append(std::to_string(i)));
  return Structure(11, 5, 0x0B00).Byte(0x04, 255).Strings(strings).Serialize();
}

}  // namespace

std::vector<uint8_t> HeaderDump(const std::vector<uint8_t>& table, uint8_t major, uint8_t minor,
                                uint32_t length) {
  Bytes out = {0, major, minor, 0};
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(length >> shift));
  return Cat(out, table);
}

std::vector<MalformedInput> MalformedInputs() {
  using T = smbios::TSMBiosTablesTypes;
  const ReaderProbe biosVendor = [](const smbios::TSmbiosReader& r) {
    return r.BiosInfo()->VendorStr();
  };
  const ReaderProbe biosVersion = [](const smbios::TSmbiosReader& r) {
    return r.BiosInfo()->VersionStr();
  };
  const ReaderProbe biosCount = [](const smbios::TSmbiosReader& r) {
    return std::to_string(r.GetSMBiosTableEntries(T::BIOSInformation));
  };
  const ReaderProbe processors = [](const smbios::TSmbiosReader& r) {
    return std::to_string(r.ProcessorInfo().size());
  };
  const ReaderProbe tableLength = [](const smbios::TSmbiosReader& r) {
    return std::to_string(r.RawData().Length);
  };

  // Structure Length 0: the walk finds the "double zero" in the structure's own header and
  // takes the next two bytes as a structure; End-of-Table still ends it.
  const Bytes length0 = Cat({0x00, 0x00, 0x00, 0x00}, EndOfTable());
  // Length 1: the string set starts inside the header and swallows End-of-Table.
  const Bytes length1 = Cat({0x00, 0x01, 0x34, 0x12}, EndOfTable());
  // Length 3: the header's last byte begins the string set.
  const Bytes length3 = Cat({0x00, 0x03, 0x34, 0x12, 0x00, 0x00}, EndOfTable());
  // A BIOS structure that claims 40h bytes in a table of 18h: its fields inside the table
  // are read, its string set lies past the end.
  Bytes pastEnd(0x18, 0);
  pastEnd[1] = 0x40;
  pastEnd[4] = 1;
  pastEnd[5] = 2;
  // A processor cut off at 20h of its 30h bytes: name, core and thread counts lie outside.
  Bytes processorCut = Processor(0x0400).Serialize();
  processorCut.resize(0x20);
  // Strings without the closing zero pair; the last one is cut by the end of the table.
  Bytes noDoubleZero = Structure(0, 0x18, 0).Byte(0x04, 1).Byte(0x05, 2).Serialize();
  noDoubleZero.resize(0x18);
  noDoubleZero = Cat(noDoubleZero, Text(std::string_view("Acme\0Ver", 8)));
  const Bytes biosAcme = Structure(0, 0x18, 0).Byte(0x04, 1).Strings({"Acme"}).Serialize();
  const Bytes systemMaker = Structure(1, 0x1B, 0x0100).Byte(0x04, 1).Strings({"Maker"}).Serialize();
  const Bytes stringNumbers = Structure(1, 0x1B, 0x0100)
                                  .Byte(0x04, 0)
                                  .Byte(0x05, 3)
                                  .Byte(0x06, 255)
                                  .Byte(0x07, 2)
                                  .Strings({"First", "Second"})
                                  .Serialize();
  // Handles that lead nowhere: a processor whose L1 handle is its own, L2 a handle nobody
  // has, L3 FFFFh; a memory device naming itself and one naming the processor as its array.
  const Bytes badLinks =
      TableBuilder()
          .Add(Structure(7, 0x13, 0x0701).Byte(0x04, 1).Strings({"L1"}))
          .Add(Structure(4, 0x30, 0x0400)
                   .Byte(0x10, 1)
                   .Word(0x1A, 0x0400)
                   .Word(0x1C, 0x0700)
                   .Word(0x1E, 0xFFFF)
                   .Byte(0x23, 2)
                   .Byte(0x25, 4)
                   .Strings({"CPU"}))
          .Add(Structure(16, 0x0F, 0x1000).Word(0x0D, 2))
          .Add(Structure(17, 0x28, 0x1100).Word(0x04, 0x1100).Word(0x0C, 8192).Word(0x15, 2400))
          .Add(Structure(17, 0x28, 0x1101).Word(0x04, 0x0400))
          .End()
          .Bytes();
  // Structures that end before a field the code reads at a fixed offset. The bytes there
  // belong to the string set and would make a cache handle 4141h ("AA"), a speed of 4241h
  // ("AB") and the valid packed date 2014-02-03 ("CD"): none of them may be read.
  const Bytes shortProcessor = TableBuilder()
                                   .Add(Structure(7, 0x13, 0x4141))
                                   .Add(Structure(4, 0x1A, 0x0400).Byte(0x10, 1).Strings({"AA"}))
                                   .End()
                                   .Bytes();
  const Bytes shortMemoryDevice =
      Cat(Structure(17, 0x15, 0x1100).Word(0x0C, 1024).Byte(0x10, 1).Strings({"AB"}).Serialize(),
          EndOfTable());
  const Bytes shortBattery =
      Cat(Structure(22, 0x10, 0x1600).Byte(0x04, 1).Strings({"ABCD"}).Serialize(), EndOfTable());
  const Bytes cpu = Cat(Processor(0x0400).Serialize(), EndOfTable());
  const Bytes biosAndEnd = Cat(biosAcme, EndOfTable());  // 30 + 6 bytes

  return {
      // Files that are no dump, or whose header lies.
      {.name = "EmptyFile",
       .file = {},
       .error = "not an SMBIOS dump (brask reads dmidecode --dump-bin files"},
      {.name = "ShorterThanTheHeader", .file = {0, 3, 2, 0, 0}, .error = "not an SMBIOS dump"},
      // A copy of the kernel's DMI file: no header, so no version either.
      {.name = "BareTable",
       .file = biosAndEnd,
       .error = "a bare SMBIOS table without its version (a copy of "
                "/sys/firmware/dmi/tables/DMI?): add --smbios-version X.Y"},
      {.name = "NotADumpAtAll",
       .file = Text("Procesor: X\r\nPamiec: 8 GB\r\n"),
       .error = "not an SMBIOS dump"},
      {.name = "LengthLargerThanTheFile",
       .file = HeaderDump(Bytes(10, 0), 3, 0, 100),
       .error = "the header announces 100 table bytes but the file holds 10"},
      {.name = "MoreThan64MiBClaimed",
       .file = HeaderDump(Bytes(4, 0), 3, 0, 64u * 1024 * 1024 + 1),
       .error = "claims a table of 67108865 bytes, more than the 64 MiB"},
      {.name = "EntryPointWithoutItsTable",
       .file = Sm2EntryPoint(0x40),
       .error = "the file is cut short: its entry point announces a table of 64 bytes at byte "
                "32, but the file holds only 32 bytes"},
      // SMBIOS 3 gives a maximum size: the file holds the table up to End-of-Table, or less
      // than that and is cut short.
      {.name = "Sm3MaximumAboveTheStoredTable",
       .file = Cat(Sm3EntryPoint(0x1000), biosAndEnd),
       .version = "3.5",
       .positions = {0, 30},
       .texts = {{biosVendor, "Acme"}, {tableLength, "36"}}},
      {.name = "Sm3TableCutInsideAStructure",
       .file = Cat(Sm3EntryPoint(0x1000), Bytes(biosAndEnd.begin(), biosAndEnd.begin() + 26)),
       .error = "the file is cut short: it ends inside structure 1 of the table (type 0, BIOS "
                "Information)"},
      {.name = "EntryPointCutShort",
       .file = Text("_SM3_\x18\x03\x02"),
       .error = "SMBIOS 3 entry point is cut short"},

      // Tables the walk reads as far as they go.
      {.name = "HeaderOnly",
       .file = HeaderDump({}, 3, 2),
       .version = "3.2",
       .positions = {},
       .texts = {{biosCount, "0"}, {biosVendor, ""}},
       .reportHas = {"No Processor Info was found", "No Battery Info was found"}},
      {.name = "StructureLength0",
       .file = HeaderDump(length0, 3, 0),
       .version = "3.0",
       .positions = {0, 2, 4},
       .texts = {{biosCount, "2"}, {biosVendor, ""}}},
      {.name = "StructureLength1",
       .file = HeaderDump(length1, 3, 0),
       .version = "3.0",
       .positions = {0},
       .texts = {{biosCount, "1"},
                 {biosVendor, ""},
                 {[](const smbios::TSmbiosReader& r) {
                    return std::to_string(r.SearchSMBiosTable(T::EndofTable));
                  },
                  "-1"}}},
      {.name = "StructureLength3",
       .file = HeaderDump(length3, 3, 0),
       .version = "3.0",
       .positions = {0, 6},
       .texts = {{biosCount, "1"}, {biosVendor, ""}}},
      {.name = "LengthPastTheTableEnd",
       .file = HeaderDump(pastEnd, 3, 0),
       .version = "3.0",
       .positions = {0},
       .texts = {{biosVendor, ""}, {biosVersion, ""}}},
      {.name = "ProcessorCutShort",
       .file = HeaderDump(processorCut, 3, 0),
       .version = "3.0",
       .positions = {0},
       .texts = {{processors, "1"},
                 {[](const smbios::TSmbiosReader& r) {
                    return r.ProcessorInfo()[0].ProcessorVersionStr();
                  },
                  ""}},
       .processorLine = "Procesor:  ( Rdzenie: 0 Wątki: 0 )"},
      {.name = "MissingFinalDoubleZero",
       .file = HeaderDump(noDoubleZero, 3, 0),
       .version = "3.0",
       .positions = {0},
       .texts = {{biosVendor, "Acme"}, {biosVersion, "Ver"}},
       .reportHas = {"Vendor        Acme", "Version       Ver"}},
      {.name = "NoEndOfTable",
       .file = HeaderDump(Cat(biosAcme, systemMaker), 3, 0),
       .version = "3.0",
       .positions = {0, 0x1E},
       .texts = {{biosVendor, "Acme"},
                 {[](const smbios::TSmbiosReader& r) { return r.SysInfo()->ManufacturerStr(); },
                  "Maker"}}},
      {.name = "BytesAfterEndOfTable",
       .file = HeaderDump(Cat(Cat(biosAcme, EndOfTable()), Processor(0x0400).Serialize()), 3, 0),
       .version = "3.0",
       .positions = {0, 0x1E},
       .texts = {{biosVendor, "Acme"}, {processors, "0"}}},

      // Strings and handles that lead nowhere.
      {.name = "StringNumbers0PastTheSetAnd255",
       .file = HeaderDump(Cat(stringNumbers, EndOfTable()), 3, 0),
       .version = "3.0",
       .positions = {0, 0x29},
       .texts = {{[](const smbios::TSmbiosReader& r) { return r.SysInfo()->ManufacturerStr(); },
                  ""},
                 {[](const smbios::TSmbiosReader& r) { return r.SysInfo()->ProductNameStr(); }, ""},
                 {[](const smbios::TSmbiosReader& r) { return r.SysInfo()->VersionStr(); }, ""},
                 {[](const smbios::TSmbiosReader& r) { return r.SysInfo()->SerialNumberStr(); },
                  "Second"}},
       // The labels stand alone where the string is missing.
       .reportHas = {"Manufacter    ", "Product Name  ", "Version       ", "Serial Number Second"}},
      {.name = "SetOf255Strings",
       .file = HeaderDump(Cat(OemStrings255(), EndOfTable()), 3, 0),
       .version = "3.0",
       .positions = {0, 1173},
       .texts =
           {{[](const smbios::TSmbiosReader& r) { return r.OEMStringsInfo()[0].GetOEMString(1); },
             "s1"},
            {[](const smbios::TSmbiosReader& r) { return r.OEMStringsInfo()[0].GetOEMString(255); },
             "s255"},
            {[](const smbios::TSmbiosReader& r) { return r.OEMStringsInfo()[0].GetOEMString(256); },
             ""}},
       .reportHas = {"s1", "s255"}},
      {.name = "HandlesToNothingOrThemselves",
       .file = HeaderDump(badLinks, 3, 0),
       .version = "3.0",
       .positions = {0, 23, 76, 93, 135, 177},
       .texts = {{[](const smbios::TSmbiosReader& r) {
                    const auto& p = r.ProcessorInfo()[0];
                    return Linked(p.L1Chache) + " " + Linked(p.L2Chache) + " " + Linked(p.L3Chache);
                  },
                  "none none none"},
                 {[](const smbios::TSmbiosReader& r) {
                    const auto& d = r.MemoryDeviceInfo();
                    return Linked(d[0].PhysicalMemoryArray) + " " +
                           Linked(d[1].PhysicalMemoryArray);
                  },
                  "none none"}},
       .processorLine = "Procesor: CPU ( Rdzenie: 2 Wątki: 4 )",
       .memoryLine = "Pamięć: 8 GB - 2400 MHz",
       .reportHas = {"Core Count         2", "Size           8192 Mbytes"},
       .reportLacks = {"L1 Cache Handle Info", "L2 Cache Handle Info", "L3 Cache Handle Info"}},

      {.name = "ProcessorEndsBeforeItsCacheHandles",
       .file = HeaderDump(shortProcessor, 3, 0),
       .version = "3.0",
       .positions = {0, 21, 51},
       .texts = {{[](const smbios::TSmbiosReader& r) {
                    return Linked(r.ProcessorInfo()[0].L1Chache);
                  },
                  "none"}},
       .processorLine = "Procesor: AA ( Rdzenie: 0 Wątki: 0 )",
       .reportLacks = {"L1 Cache Handle Info"}},
      {.name = "MemoryDeviceEndsBeforeItsSpeed",
       .file = HeaderDump(shortMemoryDevice, 2, 1),
       .version = "2.1",
       .positions = {0, 25},
       .memoryLine = "Pamięć: 1 GB - 0 MHz",
       .reportHas = {"Device Locator AB", "Speed          0 MHz"}},
      {.name = "BatteryEndsBeforeItsPackedDate",
       .file = HeaderDump(shortBattery, 2, 1),
       .version = "2.1",
       .positions = {0, 22},
       .reportHas = {"Location           ABCD", "SBDS Manufacture Date  "}},

      // The version is compared as text: 2.10 sorts before 2.5, 9.99 after it.
      {.name = "Version0_0",
       .file = HeaderDump(cpu, 0, 0),
       .version = "0.0",
       .positions = {0, 53},
       .processorLine = "Procesor: CPU",
       .reportHas = {"SMBIOS Version 0.0"}},
      {.name = "Version2_10",
       .file = HeaderDump(cpu, 2, 10),
       .version = "2.10",
       .positions = {0, 53},
       .processorLine = "Procesor: CPU",
       .reportHas = {"SMBIOS Version 2.10"}},
      {.name = "Version9_99",
       .file = HeaderDump(cpu, 9, 99),
       .version = "9.99",
       .positions = {0, 53},
       .processorLine = "Procesor: CPU ( Rdzenie: 4 Wątki: 8 )",
       .reportHas = {"SMBIOS Version 9.99", "Core Count         4"}},

      // Over WMI, Size and SMBiosData may disagree: Size decides the length, what the array
      // does not cover reads as zeros, and what lies beyond Size is not copied.
      {.name = "WmiSizeLargerThanTheData",
       .file = biosAndEnd,
       .wmiSize = 48,
       .version = "3.0",
       .positions = {0, 30},
       .texts = {{biosVendor, "Acme"},
                 {tableLength, "48"},
                 {[](const smbios::TSmbiosReader& r) {
                    const auto& t = r.RawData().SMBIOSTableData;
                    return std::to_string(std::count(t.begin() + 36, t.end(), 0));
                  },
                  "12"}}},
      {.name = "WmiSizeSmallerThanTheData",
       .file = biosAndEnd,
       .wmiSize = 30,
       .version = "3.0",
       .positions = {0},
       .texts = {{biosVendor, "Acme"}, {tableLength, "30"}}},
      {.name = "WmiSizeNegative",
       .file = biosAndEnd,
       .wmiSize = -1,
       .error = "negative SMBIOS table size: -1 bytes"},
  };
}

}  // namespace brask::test
