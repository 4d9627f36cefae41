// System, base board, enclosure, BIOS and OEM string sections.
#include <gtest/gtest.h>

#include "ReportLines.h"
#include "support/TableBuilder.h"

namespace brask::test {
namespace {

using Lines = std::vector<std::string>;

// The sixteen UUID bytes from 08h are printed in table order, so 82 3E 0F 85 becomes 823E0F85; the
// first three fields are not byte-swapped as a little-endian reading would do. Serial number and
// family have string number 0 and keep their bare labels.
TEST(SystemSection, PrintsStringsAndTheUuidBytesAsStored) {
  TableBuilder t;
  t.Add(Structure(1, 0x1B, 0x0100)
            .Byte(0x04, 1)
            .Byte(0x05, 2)
            .Byte(0x06, 3)
            .Byte(0x07, 0)
            .Bytes(0x08, {0x82, 0x3E, 0x0F, 0x85, 0x38, 0x9F, 0x4A, 0x69, 0x88, 0x40, 0x2F, 0x8B,
                          0x0C, 0xF5, 0xD3, 0xD0})
            .Byte(0x19, 4)
            .Byte(0x1A, 0)
            .Strings({"Maker", "Model", "1.0", "SKU-1"}));
  t.End();
  EXPECT_EQ(SectionOf(ReportOf(t.Data(2, 8)), "System Information"),
            Lines({"System Information", "Manufacter    Maker", "Product Name  Model",
                   "Version       1.0", "Serial Number ",
                   "UUID          823E0F85389F4A6988402F8B0CF5D3D0", "SKU Number    SKU-1",
                   "Family        ", " "}));
}

// The boards differ only in their own handles, which are not printed, so one expected block serves
// twice. Bytes 06h and 07h are left unset and count as string number 0, which empties version and
// serial number.
TEST(BaseBoardSection, WritesOneBlockPerBoardAndASeparatorAfterAll) {
  TableBuilder t;
  for (uint16_t handle : {0x0200, 0x0201}) {
    t.Add(Structure(2, 0x0F, handle)
              .Byte(0x04, 1)
              .Byte(0x05, 2)
              .Byte(0x08, 3)
              .Byte(0x09, 0x09)
              .Byte(0x0A, 4)
              .Word(0x0B, 0x0003)
              .Byte(0x0D, 0x0A)
              .Byte(0x0E, 0)
              .Strings({"ASUSTeK", "UX305LA", "ATN1", "MIDDLE"}));
  }
  t.End();
  const Lines block = {
      "Manufacter          ASUSTeK",
      "Product             UX305LA",
      "Version             ",
      "Serial Number       ",
      "Asset Tag           ATN1",
      "Feature Flags       00001001",
      "Location in Chassis MIDDLE",
      "Chassis Handle      0003",
      "Board Type          0A Motherboard (includes processor, memory, and I/O)",
      "Number of Contained Object Handles 0",
      " ",
  };
  Lines expected = {"Base Board Information"};
  expected.insert(expected.end(), block.begin(), block.end());
  expected.insert(expected.end(), block.begin(), block.end());
  // The second blank in a row: the last board's block has ended with one, and the section adds its
  // own.
  expected.push_back(" ");
  EXPECT_EQ(SectionOf(ReportOf(t.Data(2, 8)), "Base Board Information"), expected);
}

// Bit 7 of the type byte is the chassis lock and does not count for the type: 83h & 7Fh = 3,
// Desktop. The report writes the power supply state (0Ah) before the boot-up state (09h), the
// reverse of the table order.
TEST(EnclosureSection, WritesTheDecodedStates) {
  TableBuilder t;
  t.Add(Structure(3, 0x0D, 0x0300)
            .Byte(0x04, 1)
            .Byte(0x05, 0x83)
            .Byte(0x06, 2)
            .Byte(0x09, 0x03)
            .Byte(0x0A, 0x06)
            .Strings({"LENOVO", "None"}));
  t.End();
  EXPECT_EQ(SectionOf(ReportOf(t.Data(2, 8)), "Enclosure Information"),
            Lines({"Enclosure Information", "Manufacter         LENOVO", "Version            None",
                   "Serial Number      ", "Asset Tag Number   ", "Type               Desktop",
                   "Power Supply State Non-recoverable", "BootUp State       Safe", " ", " "}));
}

// Each release byte is judged alone: FFh at 15h and 16h drops those two lines, while 1 at 14h and
// 11 at 17h are written. The ROM size byte counts 64 k units less one, so 0Fh gives (15 + 1) * 64
// = 1024 k.
TEST(BiosSection, FollowsTheVersionLineAndSkipsReleasesMarkedFf) {
  TableBuilder t;
  t.Add(Structure(0, 0x18, 0x0000)
            .Byte(0x04, 1)
            .Byte(0x05, 2)
            .Word(0x06, 0xE000)
            .Byte(0x08, 3)
            .Byte(0x09, 0x0F)
            .Byte(0x14, 1)
            .Byte(0x15, 0xFF)
            .Byte(0x16, 0xFF)
            .Byte(0x17, 11)
            .Strings({"LENOVO", "N22ET52W (1.29 )", "01/16/2019"}));
  t.End();
  EXPECT_EQ(
      SectionOf(ReportOf(t.Data(3, 0)), "SMBIOS Version "),
      Lines({"SMBIOS Version 3.0", "Bios Information", "Vendor        LENOVO",
             "Version       N22ET52W (1.29 )", "Start Segment E000", "ReleaseDate   01/16/2019",
             "Bios Rom Size 1024 k", "System BIOS Major Release 1",
             "Embedded Controller Firmware Minor Releasee 11", " "}));
}

TEST(BiosSection, ReleaseBytesBeyondAnOldStructureAreWrittenAsZero) {
  TableBuilder t;
  // An SMBIOS 2.0 BIOS structure ends at 12h, before the release bytes; the bytes that follow
  // it in the table (here the next structure's FFh) are not its fields.
  t.Add(Structure(0, 0x12, 0x0000).Byte(0x09, 0x00));
  t.Add(Structure(0x80, 0x08, 0x0001).Bytes(0x04, {0xFF, 0xFF, 0xFF, 0xFF}));
  t.End();
  const auto bios = SectionOf(ReportOf(t.Data(2, 0)), "SMBIOS Version ");
  // Skips the version line, Bios Information, Vendor, Version and Start Segment. The absent
  // release bytes count as 0 and not as FFh, so their four lines are written. ROM size byte 0
  // gives (0 + 1) * 64 = 64 k.
  EXPECT_EQ(Lines(bios.begin() + 5, bios.end()),
            Lines({"ReleaseDate   ", "Bios Rom Size 64 k", "System BIOS Major Release 0",
                   "System BIOS Minor Release 0", "Embedded Controller Firmware Major Release 0",
                   "Embedded Controller Firmware Minor Releasee 0", " "}));
}

// The count byte at 04h rules, not the strings present: the second structure has a string but
// count 0 and adds no line. The " " line is a string of the first structure and no separator; the
// section ends without one.
TEST(OemStringsSection, WritesCountStringsOfEveryStructureAndNothingWithoutThem) {
  TableBuilder t;
  t.Add(Structure(11, 0x05, 0x0B00).Byte(0x04, 3).Strings({"one", " ", "three"}));
  t.Add(Structure(11, 0x05, 0x0B01).Byte(0x04, 0).Strings({"not counted"}));
  // Count 2 but one string: the missing one is an empty line.
  t.Add(Structure(11, 0x05, 0x0B02).Byte(0x04, 2).Strings({"last"}));
  t.End();
  const auto report = ReportOf(t.Data(2, 7));
  EXPECT_EQ(SectionOf(report, "OEM Strings"),
            Lines({"OEM Strings", "-----------", "one", " ", "three", "last", ""}));

  // With no type 11 structure the title is left out too, which SectionOf turns into an empty list.
  TableBuilder none;
  none.End();
  EXPECT_TRUE(SectionOf(ReportOf(none.Data(2, 7)), "OEM Strings").empty());
}

}  // namespace
}  // namespace brask::test
