// System slots, BIOS languages, port connectors and batteries.
#include <gtest/gtest.h>

#include "ReportLines.h"
#include "support/TableBuilder.h"

namespace brask::test {
namespace {

using Lines = std::vector<std::string>;

// One structure is read under two versions. Its length of 11h covers the segment word at 0Dh and
// the bus byte at 0Fh both times, so the version given to Data alone decides whether their two
// lines appear.
TEST(SystemSlotSection, WritesSegmentAndBusFromVersionTwoSix) {
  TableBuilder t;
  t.Add(Structure(9, 0x11, 0x0900)
            .Byte(0x04, 1)
            .Byte(0x05, 0xB6)
            .Byte(0x06, 0x0D)
            .Byte(0x07, 0x04)
            .Byte(0x08, 0x04)
            .Word(0x09, 0x0006)
            .Byte(0x0B, 0x0C)
            .Byte(0x0C, 0x01)
            .Word(0x0D, 0)
            .Byte(0x0F, 2)
            .Strings({"CPU1 SLOT6 PCI-E 3.0 X16"}));
  t.End();
  const Lines common = {
      "System Slot Information",
      "--------------------------",
      "Slot Designation    CPU1 SLOT6 PCI-E 3.0 X16",
      "Slot Type           PCI Express Gen 3 x16",
      "Slot Data Bus Width 16x or x16",
      "Current Usage       In use",
      "Slot Length         Long Length",
      "Slot ID             0006",
      "Characteristics 1   00001100",
      "Characteristics 2   00000001",
  };
  Lines v26 = common;
  v26.insert(v26.end(), {"Segment Group Number 0000", "Bus Number           2", " "});
  Lines v25 = common;
  v25.push_back(" ");
  EXPECT_EQ(SectionOf(ReportOf(t.Data(2, 6)), "System Slot Information"), v26);
  EXPECT_EQ(SectionOf(ReportOf(t.Data(2, 5)), "System Slot Information"), v25);
}

// The byte at 04h is the language count. With 1 the block stops after the current language; with 3
// a heading and the indented names follow. Both blocks stand under one section title.
TEST(BiosLanguageSection, ListsTheLanguagesOnlyFromTwoOn) {
  TableBuilder t;
  t.Add(Structure(13, 0x16, 0x0D00)
            .Byte(0x04, 1)
            .Byte(0x05, 0x01)
            .Byte(0x15, 1)
            .Strings({"en|US|iso8859-1"}));
  // Byte 15h is a string number counted from 1, so 2 picks plPL. The flags byte is left unset and
  // prints as 00000000.
  t.Add(Structure(13, 0x16, 0x0D01).Byte(0x04, 3).Byte(0x15, 2).Strings({"enUS", "plPL", "deDE"}));
  t.End();
  EXPECT_EQ(SectionOf(ReportOf(t.Data(2, 7)), "BIOS Language Information"),
            Lines({"BIOS Language Information", "Installable Languages  1",
                   "Flags                  00000001", "Current Language       en|US|iso8859-1", " ",
                   "Installable Languages  3", "Flags                  00000000",
                   "Current Language       plPL", "BIOS Languages", "--------------", "  enUS",
                   "  plPL", "  deDE", " "}));
}

// String number 0 at 04h means no string, so that label stands alone with its trailing space. The
// internal type 00h gives None, the external type FFh the long Other text.
TEST(PortConnectorSection, DecodesBothConnectorTypesAndThePortType) {
  TableBuilder t;
  t.Add(Structure(8, 0x09, 0x0800)
            .Byte(0x04, 0)
            .Byte(0x05, 0x00)
            .Byte(0x06, 1)
            .Byte(0x07, 0xFF)
            .Byte(0x08, 0x1C)
            .Strings({"Hdmi1"}));
  t.End();
  EXPECT_EQ(
      SectionOf(ReportOf(t.Data(3, 0)), "Port Connector Information"),
      Lines({"Port Connector Information", "--------------------------",
             "Internal Reference Designator ", "Internal Connector Type       None",
             "External Reference Designator Hdmi1",
             "External Connector Type       Other  Use Reference Designator Strings to supply "
             "information",
             "Port Type                     Video Port", " "}));
}

// A full battery structure: length 1Ah ends with the OEM dword at 16h to 19h. Bytes 04h to 08h,
// 0Eh and 14h are string numbers, and the zeros at 06h and 07h leave the plain date and serial
// number empty. The 5 at 0Fh is the error in percent, not a string number.
Structure Battery(uint16_t handle, uint16_t sbdsDate, uint8_t multiplier) {
  return Structure(22, 0x1A, handle)
      .Byte(0x04, 1)
      .Byte(0x05, 2)
      .Byte(0x06, 0)
      .Byte(0x07, 0)
      .Byte(0x08, 3)
      .Byte(0x09, 0x06)
      .Word(0x0A, 4400)
      .Word(0x0C, 11580)
      .Byte(0x0E, 4)
      .Byte(0x0F, 5)
      .Word(0x10, 0x070B)
      .Word(0x12, sbdsDate)
      .Byte(0x14, 5)
      .Byte(0x15, multiplier)
      .Dword(0x16, 1)
      .Strings({"Front", "LGC", "01AV478", "03.01", "LiP"});
}

// Capacity and date come in as finished text, so the test does not repeat the report's arithmetic
// or date decoding.
Lines BatteryLines(const char* capacity, const char* date) {
  return {"Location           Front",
          "Manufacturer       LGC",
          "Manufacturer Date  ",
          "Serial Number      ",
          "Device Name        01AV478",
          "Device Chemistry   Lithium-ion",
          std::string("Design Capacity    ") + capacity + " mWatt/hours",
          "Design Voltage     11580 mVolts",
          "SBDS Version Number  03.01",
          "Maximum Error in Battery Data 5%",
          "SBDS Serial Number            070B",
          std::string("SBDS Manufacture Date  ") + date,
          "SBDS Device Chemistry  LiP",
          "OEM Specific                  00000001",
          " "};
}

// The packed date holds the day in bits 0 to 4, the month in bits 5 to 8 and the years since 1980
// in bits 9 to 15. 2C21h gives day 1, month 1 and 22 years, so 01-01-2002. A value that is no
// calendar day prints nothing after the label.
TEST(BatterySection, AnInvalidPackedDateLeavesTheLabelAloneAndTheReportGoesOn) {
  TableBuilder t;
  // This one also shows the capacity multiplier: 4400 * 10 = 44000.
  t.Add(Battery(0x1600, 0x0000, 10));  // date given in the string instead: no packed date
  t.Add(Battery(0x1601, 0x2C21, 1));   // 2002-01-01
  t.Add(Battery(0x1602, 0x0D5E, 1));   // 1986-10-30
  t.Add(Battery(0x1603, 0x105D, 1));   // 1988-02-29, a leap year
  t.Add(Battery(0x1604, 0x0C5D, 1));   // 1986-02-29: no such day
  // Four bits hold a month up to 15, so 13 can be stored: 01A1h >> 5 = 13.
  t.Add(Battery(0x1605, 0x01A1, 1));   // month 13
  // Its section follows the batteries in the report, so its lines show that the bad dates did not
  // stop the writing.
  t.Add(Structure(16, 0x17, 0x1000));
  t.End();
  Lines expected = {"Battery Information", "-------------------"};
  for (const auto& block : {BatteryLines("44000", ""), BatteryLines("4400", "01-01-2002"),
                            BatteryLines("4400", "30-10-1986"), BatteryLines("4400", "29-02-1988"),
                            BatteryLines("4400", ""), BatteryLines("4400", "")})
    expected.insert(expected.end(), block.begin(), block.end());
  const auto report = ReportOf(t.Data(2, 7));
  EXPECT_EQ(SectionOf(report, "Battery Information"), expected);
  EXPECT_EQ(SectionOf(report, "Physical Memory Array Information").size(), 8u);
}

TEST(BatterySection, FieldsBeyondAnOldStructureReadAsZero) {
  TableBuilder t;
  // An SMBIOS 2.1 battery ends at 10h: no SBDS fields, no OEM value, and no capacity
  // multiplier, which then counts as 1.
  t.Add(Structure(22, 0x10, 0x1600)
            .Byte(0x04, 1)
            .Word(0x0A, 4400)
            .Word(0x0C, 10800)
            .Byte(0x0E, 0)
            .Byte(0x0F, 0xFF)
            .Strings({"Rear"}));
  t.End();
  const auto battery = SectionOf(ReportOf(t.Data(2, 1)), "Battery Information");
  // Skips the title, the dashes and the six lines from Location to Device Chemistry. A multiplier
  // taken as a plain 0 would make the capacity 0 instead of 4400. The FFh error byte is printed as
  // the number 255.
  EXPECT_EQ(Lines(battery.begin() + 8, battery.end()),
            Lines({"Design Capacity    4400 mWatt/hours", "Design Voltage     10800 mVolts",
                   "SBDS Version Number  ", "Maximum Error in Battery Data 255%",
                   "SBDS Serial Number            0000", "SBDS Manufacture Date  ",
                   "SBDS Device Chemistry  ", "OEM Specific                  00000000", " "}));
}

}  // namespace
}  // namespace brask::test
