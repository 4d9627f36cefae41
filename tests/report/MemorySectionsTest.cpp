// Memory devices with their arrays, and the arrays on their own at the end of the report.
#include <gtest/gtest.h>

#include "ReportLines.h"
#include "support/TableBuilder.h"

namespace brask::test {
namespace {

using Lines = std::vector<std::string>;

// The Size word has three forms: plain megabytes, kilobytes when bit 15 is set, and 7FFFh, which
// defers to the Extended Size dword at 1Ch. The bytes at 10h, 11h, 17h, 18h, 19h and 1Ah are
// string numbers counted from 1, so 5 is "EBJ41UF8" and the 0 at 19h means no asset tag, which is
// why that line has no value.
Structure Device(uint16_t handle, uint16_t array, uint16_t size, uint32_t extended = 0) {
  return Structure(17, 0x22, handle)
      .Word(0x04, array)
      .Word(0x08, 72)
      .Word(0x0A, 64)
      .Word(0x0C, size)
      .Byte(0x0E, 0x0D)
      .Byte(0x10, 1)
      .Byte(0x11, 2)
      .Byte(0x12, 0x18)
      .Word(0x15, 1600)
      .Byte(0x17, 3)
      .Byte(0x18, 4)
      .Byte(0x19, 0)
      .Byte(0x1A, 5)
      .Dword(0x1C, extended)
      .Strings({"DIMM0", "BANK 0", "Elpida", "00000000", "EBJ41UF8"});
}

// Only the size varies, because Device fixes every other printed field. The closing " " belongs to
// the device itself and is there with or without an array after it.
Lines DeviceLines(const char* size) {
  return {"Total Width    72 bits",
          "Data Width     64 bits",
          std::string("Size           ") + size + " Mbytes",
          "Form Factor    SODIMM",
          "Device Locator DIMM0",
          "Bank Locator   BANK 0",
          "Memory Type    DDR3",
          "Speed          1600 MHz",
          "Manufacturer   Elpida",
          "Serial Number  00000000",
          "Asset Tag      ",
          "Part Number    EBJ41UF8",
          " "};
}

// Matches the array with handle 1000h: its capacity 0x01000000 is already in kilobytes, hence
// 16777216 Kb.
const Lines kSmallArray = {
    "  Physical Memory Array",
    "  ---------------------",
    "  Location         System board or motherboard",
    "  Use              System memory",
    "  Error Correction Multi-bit ECC",
    "  Maximum Capacity 16777216 Kb",
    "  Memory devices   2",
};
// Matches the array with handle 1001h. Its 32-bit capacity is 0x80000000, which refers to the
// 64-bit field at 0Fh, and that one counts bytes: 0x20000000000 is 2199023255552.
const Lines kLargeArray = {
    "  Physical Memory Array",
    "  ---------------------",
    "  Location         PCI add-on card",
    "  Use              Cache memory",
    "  Error Correction CRC",
    "  Maximum Capacity 2199023255552 bytes",
    "  Memory devices   1",
};

Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The array block of the last section is the sub-block without its title and indentation.
Lines Unindented(const Lines& subBlock) {
  Lines out;
  // Starting at 2 skips the title and its dashes. Each remaining line must have at least two
  // characters, or substr throws.
  for (size_t i = 2; i < subBlock.size(); ++i) out.push_back(subBlock[i].substr(2));
  out.push_back(" ");
  return out;
}

// An array shared by two devices is repeated in full under each of them, but is listed once in the
// closing section.
TEST(MemorySections, DevicesCarryTheirArrayAndTheArraysCloseTheReport) {
  TableBuilder t;
  t.Add(Structure(16, 0x17, 0x1000)
            .Byte(0x04, 0x03)
            .Byte(0x05, 0x03)
            .Byte(0x06, 0x06)
            .Dword(0x07, 0x01000000)
            .Word(0x0D, 2));
  t.Add(Structure(16, 0x17, 0x1001)
            .Byte(0x04, 0x06)
            .Byte(0x05, 0x07)
            .Byte(0x06, 0x07)
            .Dword(0x07, 0x80000000)
            .Word(0x0D, 1)
            .Qword(0x0F, 0x0000020000000000));
  t.Add(Device(0x1100, 0x1000, 0x2000));          // 8192 MB, first array
  t.Add(Device(0x1101, 0x1000, 0x7FFF, 0x8000));  // extended size, same array
  // Bit 15 is set and the rest is 0x400, so 1024 KB is printed as 1 Mbytes.
  t.Add(Device(0x1102, 0x1001, 0x8400));          // 1024 KB, second array
  t.Add(Device(0x1103, 0x0000, 0x0000));          // no array handle, empty socket
  t.Add(Device(0x1104, 0x2222, 0x0800));          // handle that names no array
  t.End();
  const auto report = ReportOf(t.Data(2, 7));
  // A device whose handle finds no array still gets both " " lines, one directly after the other.
  EXPECT_EQ(SectionOf(report, "Memory Device Information"),
            Concat({{"Memory Device Information", "-------------------------"},
                    DeviceLines("8192"),
                    kSmallArray,
                    {" "},
                    DeviceLines("32768"),
                    kSmallArray,
                    {" "},
                    DeviceLines("1"),
                    kLargeArray,
                    {" "},
                    DeviceLines("0"),
                    {" "},
                    DeviceLines("2048"),
                    {" "}}));
  EXPECT_EQ(SectionOf(report, "Physical Memory Array Information"),
            Concat({{"Physical Memory Array Information", "--------------------------------"},
                    Unindented(kSmallArray),
                    Unindented(kLargeArray)}));
  EXPECT_EQ(report.back(), " ");
}

// Each value has its top bit set or an extreme size, so a signed conversion on the way to the text
// would show up as a minus sign.
TEST(MemorySections, CapacitiesArePrintedWithoutSign) {
  TableBuilder t;
  t.Add(Structure(16, 0x17, 0x1000).Dword(0x07, 0xC0000000));
  t.Add(Structure(16, 0x17, 0x1001).Dword(0x07, 0x80000000).Qword(0x0F, 0x8000000000000000));
  // Bit 31 of Extended Size is reserved: the largest size has bits 30..0 set.
  t.Add(Device(0x1100, 0x0000, 0x7FFF, 0xFFFFFFFF));
  t.End();
  const auto report = ReportOf(t.Data(2, 7));
  const auto arrays = SectionOf(report, "Physical Memory Array Information");
  // Each array takes six lines after the two heading lines: five fields and a " ". The capacity is
  // the fourth field, so it is at 2 + 3 = 5 for the first array and at 5 + 6 = 11 for the second.
  EXPECT_EQ(arrays.at(5), "Maximum Capacity 3221225472 Kb");
  EXPECT_EQ(arrays.at(11), "Maximum Capacity 9223372036854775808 bytes");
  // Index 4 is the first device's third field, after two heading lines and two widths. Masking bit
  // 31 out of FFFFFFFFh leaves 2147483647.
  EXPECT_EQ(SectionOf(report, "Memory Device Information").at(4),
            "Size           2147483647 Mbytes");
}

}  // namespace
}  // namespace brask::test
