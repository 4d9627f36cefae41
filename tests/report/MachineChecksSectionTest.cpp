// The checks' section: what each disk, battery and display shows, the firmware and the Windows
// 11 verdict with the requirements that are not met; the line shown while the facts are being
// read; and no section at all for a table from a file.
#include <gtest/gtest.h>

#include "ReportLines.h"
#include "support/TableBuilder.h"

namespace brask::report {
namespace {

using Lines = std::vector<std::string>;

// A table with a running 4-core, 64-bit processor that Microsoft's lists name, and 8 GB.
smbios::TRawSMBIOSData Table() {
  test::TableBuilder t;
  // Offsets are those of the SMBIOS processor structure. The 1 at 10h points to the first string,
  // the processor's name. 41h means the socket is populated and the processor enabled, 23h holds
  // the core count, and bit 2 of the word at 26h marks it as 64-bit capable.
  t.Add(test::Structure(4, 0x2A, 0x0400)
            .Byte(0x10, 1)
            .Word(0x14, 3400)
            .Byte(0x18, 0x41)
            .Byte(0x23, 4)
            .Word(0x26, 0x0004)
            .Strings({"Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz"}));
  // The size field of a memory device counts megabytes while its top bit is clear, so 8192 is 8
  // GB.
  t.Add(test::Structure(17, 0x15, 0x1100).Word(0x0C, 8192));
  t.End();
  return t.Data(2, 6);
}

Lines ChecksOf(const ChecksSection& checks) {
  // The reader works on the table built above, so the processor and memory requirements are judged
  // from known values and not from the machine that runs the test.
  const smbios::TSmbiosReader reader(Table());
  test::CollectingSink sink;
  WriteDetailReport(reader, sink, {}, checks);
  // The complete report is written and only the section is cut out, so the tests also cover that
  // the section is found under its heading.
  return test::SectionOf(sink.lines, "PC Checks");
}

machine::MachineFacts Laptop() {
  machine::MachineFacts facts;
  machine::DiskFacts disk;
  disk.name = "nvme0n1";
  // Well above the 64 GB that Windows 11 asks for, so storage does not appear among the unmet
  // requirements.
  disk.sizeBytes = 512'110'190'592;
  facts.disks = {disk};
  machine::DiskHealth nvme;
  nvme.disk = "nvme0n1";
  nvme.protocol = machine::DiskHealthProtocol::Nvme;
  // Together with the warning byte below this gives "Failing (critical warning 04h)".
  nvme.passed = false;
  nvme.criticalWarning = 0x04;
  nvme.powerOnHours = 12345;
  nvme.temperatureCelsius = 38;
  nvme.percentageUsed = 7;
  nvme.availableSparePercent = 100;
  nvme.availableSpareThresholdPercent = 10;
  // A count of zero that was read is still printed, as "Media Errors 0". Values never set, such as
  // this disk's reallocated sectors, get no line at all.
  nvme.mediaErrors = 0;
  nvme.unsafeShutdowns = 61;
  // The protocol is left at its default, which the report shows as "ATA SMART". This disk has
  // health data but no entry in facts.disks, so its block must come from the health list alone.
  machine::DiskHealth ata;
  ata.disk = "sda";
  ata.passed = true;
  ata.powerOnHours = 1;
  ata.temperatureCelsius = 31;
  ata.reallocatedSectors = 0;
  ata.pendingSectors = 2;
  facts.diskHealth = {nvme, ata};
  machine::BatteryWear battery;
  battery.name = "BAT0";
  battery.manufacturer = "SMP";
  battery.designCapacityMilliwattHours = 57000;
  // Chosen for a round result: 45030 / 57000 is 0.79, so the wear is 21.0%.
  battery.fullChargeCapacityMilliwattHours = 45030;
  battery.cycleCount = 312;
  facts.batteries = {battery};
  machine::DisplayFacts panel;
  panel.connector = "card0-eDP-1";
  panel.makerId = "LGD";
  panel.makerName = "LG Display";
  // Printed as four hex digits with the leading zero kept: "01E9h".
  panel.productCode = 0x01E9;
  // The report joins the texts with a space into one Model line.
  panel.texts = {"LG Display", "LP140WF6-SPB7"};
  panel.weekOfManufacture = 12;
  panel.yearOfManufacture = 2017;
  panel.diagonalInches = 14.0;
  panel.nativeWidth = 1920;
  panel.nativeHeight = 1080;
  // The refresh rate keeps two decimals, while the diagonal above is shown with one.
  panel.refreshHz = 60.01;
  facts.displays = {panel};
  // Secure Boot is off, yet the verdict expected below lists only the TPM, whose version 1.2 is
  // under the required 2.0. The maker code "IFX" is shown as "Infineon".
  facts.firmwareSecurity = machine::FirmwareSecurity{
      machine::BootMode::Uefi, machine::SecureBootState::Off, machine::TpmVersion::V1_2, "IFX"};
  return facts;
}

TEST(MachineChecksSection, EachCheckAndTheRequirementsNotMet) {
  const machine::MachineFacts facts = Laptop();
  // The lines are compared exactly and in order, including the single-space line that closes each
  // block.
  EXPECT_EQ(ChecksOf({true, &facts}), (Lines{
                                          "PC Checks",
                                          "---------",
                                          "Disk                 nvme0n1 (NVMe)",
                                          "Health               Failing (critical warning 04h)",
                                          "Power On Hours       12345",
                                          "Temperature          38 C",
                                          "Percentage Used      7%",
                                          "Available Spare      100% (threshold 10%)",
                                          "Media Errors         0",
                                          "Unsafe Shutdowns     61",
                                          " ",
                                          "Disk                 sda (ATA SMART)",
                                          "Health               Passed",
                                          "Power On Hours       1",
                                          "Temperature          31 C",
                                          "Reallocated Sectors  0",
                                          "Pending Sectors      2",
                                          " ",
                                          "Battery              BAT0",
                                          "Manufacturer         SMP",
                                          "Design Capacity      57000 mWh",
                                          "Full Charge Capacity 45030 mWh",
                                          "Wear                 21.0%",
                                          "Cycle Count          312",
                                          " ",
                                          "Display              card0-eDP-1",
                                          "Maker                LGD (LG Display)",
                                          "Product Code         01E9h",
                                          "Model                LG Display LP140WF6-SPB7",
                                          "Manufactured         week 12, 2017",
                                          "Diagonal             14.0 in",
                                          "Native Mode          1920 x 1080 at 60.01 Hz",
                                          " ",
                                          "Boot Mode            UEFI",
                                          "Secure Boot          Off",
                                          "TPM                  1.2 (Infineon)",
                                          " ",
                                          "Windows 11           Not ready",
                                          "  Not met: TPM 2.0: the TPM is version 1.2",
                                          "Processor Lists      2025.10.6",
                                          " ",
                                      }));
}

TEST(MachineChecksSection, NothingReadAndWhileBeingRead) {
  machine::MachineFacts none;
  // Takes the place of the disk blocks with one line that gives the reason, while batteries and
  // displays have their own lines for nothing found.
  none.diskHealthNeedsAdministrator = true;
  // Facts that exist but hold nothing must give "Unknown", not "Not met". Only the requirements
  // that depend on those facts are listed, because processor and memory still come from the table.
  EXPECT_EQ(ChecksOf({true, &none}), (Lines{
                                         "PC Checks",
                                         "---------",
                                         "Disk health needs administrator rights",
                                         " ",
                                         "No battery was found",
                                         " ",
                                         "No display with an EDID was found",
                                         " ",
                                         "Boot Mode            Unknown",
                                         "Secure Boot          Unknown",
                                         "TPM                  Unknown",
                                         " ",
                                         "Windows 11           Unknown",
                                         "  Unknown: TPM 2.0: the TPM could not be read",
                                         "  Unknown: UEFI with Secure Boot: the boot mode could "
                                         "not be read",
                                         "  Unknown: 64 GB of storage: no disk's size is known",
                                         "Processor Lists      2025.10.6",
                                         " ",
                                     }));
  // A null pointer with the section switched on means the facts are still being read. One waiting
  // line replaces all blocks and the verdict.
  EXPECT_EQ(
      ChecksOf({true, nullptr}),
      (Lines{"PC Checks", "---------",
             "Reading the disks' health, the batteries, the displays and the firmware...", " "}));
}

// A table from a file: no section, and the report as it always was, graphics and BIOS
// languages side by side.
TEST(MachineChecksSection, NotShownTheReportIsAsEver) {
  // Complete facts are passed on purpose, so that only the false flag can be what hides the
  // section.
  const machine::MachineFacts facts = Laptop();
  const smbios::TSmbiosReader reader(Table());
  test::CollectingSink without, hidden;
  WriteDetailReport(reader, without, {});
  WriteDetailReport(reader, hidden, {}, {false, &facts});
  // Comparing whole reports also catches a stray blank line or heading, which a search for the
  // section alone would not find.
  EXPECT_EQ(hidden.lines, without.lines);
  // Needed besides the comparison above, which would also hold if both reports contained the
  // section.
  EXPECT_TRUE(test::SectionOf(without.lines, "PC Checks").empty());
}

}  // namespace
}  // namespace brask::report
