// Decoders of the system slot (type 9), port connector (type 8) and portable battery (type 22).
#include "smbios/BitHelpers.h"
#include "smbios/CodeTexts.h"
#include "smbios/StructuresSlotPortBattery.h"
#include "smbios/decoders/CodeTable.h"

namespace brask::smbios {
namespace {

using decoders::CodeText;
using decoders::IsSortedTable;
using decoders::LookupText;

// Rows stand in ascending code order. The gaps at 29h to 2Fh, 31h to 9Fh and B7h have no row;
// GetSlotType passes "Unknown" as the text for them. Codes 00h and 02h read the same, so the text
// alone does not tell these cases apart.
constexpr CodeText kSlotTypes[] = {
    {0x00, "Unknown"},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "ISA"},
    {0x04, "MCA"},
    {0x05, "EISA"},
    {0x06, "PCI"},
    {0x07, "PC Card (PCMCIA)"},
    {0x08, "VL-VESA"},
    {0x09, "Proprietary"},
    {0x0A, "Processor Card Slot"},
    {0x0B, "Proprietary Memory Card Slot"},
    {0x0C, "I/O Riser Card Slot"},
    {0x0D, "NuBus"},
    {0x0E, "PCI  66MHz Capable"},  // two blanks, as the window has always shown it
    {0x0F, "AGP"},
    {0x10, "AGP 2X"},
    {0x11, "AGP 4X"},
    {0x12, "PCI-X"},
    {0x13, "AGP 8X"},
    {0x14, "M.2 Socket 1-DP (Mechanical Key A)"},
    {0x15, "M.2 Socket 1-SD (Mechanical Key E)"},
    {0x16, "M.2 Socket 2 (Mechanical Key B)"},
    {0x17, "M.2 Socket 3 (Mechanical Key M)"},
    {0x18, "MXM Type I"},
    {0x19, "MXM Type II"},
    {0x1A, "MXM Type III (standard connector)"},
    {0x1B, "MXM Type III (HE connector)"},
    {0x1C, "MXM Type IV"},
    {0x1D, "MXM 3.0 Type A"},
    {0x1E, "MXM 3.0 Type B"},
    {0x1F, "PCI Express Gen 2 SFF-8639 (U.2)"},
    {0x20, "PCI Express Gen 3 SFF-8639 (U.2)"},
    {0x21, "PCI Express Mini 52-pin (CEM 2.0) with bottom-side keep-outs"},
    {0x22, "PCI Express Mini 52-pin (CEM 2.0) without bottom-side keep-outs"},
    {0x23, "PCI Express Mini 76-pin (CEM 2.0)"},
    {0x24, "PCI Express Gen 4 SFF-8639 (U.2)"},
    {0x25, "PCI Express Gen 5 SFF-8639 (U.2)"},
    {0x26, "OCP NIC 3.0 Small Form Factor (SFF)"},
    {0x27, "OCP NIC 3.0 Large Form Factor (LFF)"},
    {0x28, "OCP NIC Prior to 3.0"},
    {0x30, "CXL Flexbus 1.0 (deprecated)"},
    {0xA0, "PC-98/C20"},
    {0xA1, "PC-98/C24"},
    {0xA2, "PC-98/E"},
    {0xA3, "PC-98/Local Bus"},
    {0xA4, "PC-98/Card"},
    {0xA5, "PCI Express"},
    {0xA6, "PCI Express x1"},
    {0xA7, "PCI Express x2"},
    {0xA8, "PCI Express x4"},
    {0xA9, "PCI Express x8"},
    {0xAA, "PCI Express x16"},
    {0xAB, "PCI Express Gen 2"},
    {0xAC, "PCI Express Gen 2 x1"},
    {0xAD, "PCI Express Gen 2 x2"},
    {0xAE, "PCI Express Gen 2 x4"},
    {0xAF, "PCI Express Gen 2 x8"},
    {0xB0, "PCI Express Gen 2 x16"},
    {0xB1, "PCI Express Gen 3"},
    {0xB2, "PCI Express Gen 3 x1"},
    {0xB3, "PCI Express Gen 3 x2"},
    {0xB4, "PCI Express Gen 3 x4"},
    {0xB5, "PCI Express Gen 3 x8"},
    {0xB6, "PCI Express Gen 3 x16"},
    {0xB8, "PCI Express Gen 4"},
    {0xB9, "PCI Express Gen 4 x1"},
    {0xBA, "PCI Express Gen 4 x2"},
    {0xBB, "PCI Express Gen 4 x4"},
    {0xBC, "PCI Express Gen 4 x8"},
    {0xBD, "PCI Express Gen 4 x16"},
    {0xBE, "PCI Express Gen 5"},
    {0xBF, "PCI Express Gen 5 x1"},
    {0xC0, "PCI Express Gen 5 x2"},
    {0xC1, "PCI Express Gen 5 x4"},
    {0xC2, "PCI Express Gen 5 x8"},
    {0xC3, "PCI Express Gen 5 x16"},
    {0xC4, "PCI Express Gen 6 and Beyond"},
    {0xC5, "Enterprise and Datacenter 1U E1 Form Factor Slot (EDSFF E1.S, E1.L)"},
    {0xC6, "Enterprise and Datacenter 3\" E3 Form Factor Slot (EDSFF E3.S, E3.L)"},
};
// Checked while compiling, so a row put in at the wrong place stops the build instead of giving
// wrong texts at run time. Each table here has its own check; a new table needs one too.
static_assert(IsSortedTable(kSlotTypes));

// One code covers two kinds of width: 03h to 07h give data bits, 08h to 0Eh give lane counts. Code
// 05h reads "32 bit" while 0Eh reads "32x or x32", so the result must not be taken as a number of
// bits.
constexpr CodeText kSlotDataBusWidths[] = {
    {0x00, "Unknown"},    {0x01, "Other"},      {0x02, "Unknown"},    {0x03, "8 bit"},
    {0x04, "16 bit"},     {0x05, "32 bit"},     {0x06, "64 bit"},     {0x07, "128 bit"},
    {0x08, "1x or x1"},   {0x09, "2x or x2"},   {0x0A, "4x or x4"},   {0x0B, "8x or x8"},
    {0x0C, "12x or x12"}, {0x0D, "16x or x16"}, {0x0E, "32x or x32"},
};
static_assert(IsSortedTable(kSlotDataBusWidths));

constexpr CodeText kSlotUsages[] = {
    {0x00, "Unknown"},   {0x01, "Other"},  {0x02, "Unknown"},
    {0x03, "Available"}, {0x04, "In use"}, {0x05, "Unavailable"},
};
static_assert(IsSortedTable(kSlotUsages));

// Codes 05h and 06h give a drive's form factor rather than a card length, so the text is not
// always a length.
constexpr CodeText kSlotLengths[] = {
    {0x00, "Unknown"},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Short Length"},
    {0x04, "Long Length"},
    {0x05, "2.5\" drive form factor"},
    {0x06, "3.5\" drive form factor"},
};
static_assert(IsSortedTable(kSlotLengths));

// Code 00h is a real answer, "None", and differs from the "Unknown" that GetConnectorType gives
// for a code in the gaps 24h to 9Fh and A5h to FEh.
constexpr CodeText kConnectorTypes[] = {
    {0x00, "None"},
    {0x01, "Centronics"},
    {0x02, "Mini Centronics"},
    {0x03, "Proprietary"},
    {0x04, "DB-25 pin male"},
    {0x05, "DB-25 pin female"},
    {0x06, "DB-15 pin male"},
    {0x07, "DB-15 pin female"},
    {0x08, "DB-9 pin male"},
    {0x09, "DB-9 pin female"},
    {0x0A, "RJ-11"},
    {0x0B, "RJ-45"},
    {0x0C, "50-pin MiniSCSI"},
    {0x0D, "Mini-DIN"},
    {0x0E, "Micro-DIN"},
    {0x0F, "PS/2"},
    {0x10, "Infrared"},
    {0x11, "HP-HIL"},
    {0x12, "Access Bus (USB)"},
    {0x13, "SSA SCSI"},
    {0x14, "Circular DIN-8 male"},
    {0x15, "Circular DIN-8 female"},
    {0x16, "On Board IDE"},
    {0x17, "On Board Floppy"},
    {0x18, "9-pin Dual Inline (pin 10 cut)"},
    {0x19, "25-pin Dual Inline (pin 26 cut)"},
    {0x1A, "50-pin Dual Inline"},
    {0x1B, "68-pin Dual Inline"},
    {0x1C, "On Board Sound Input from CD-ROM"},
    {0x1D, "Mini-Centronics Type-14"},
    {0x1E, "Mini-Centronics Type-26"},
    {0x1F, "Mini-jack (headphones)"},
    {0x20, "BNC"},
    {0x21, "1394"},
    {0x22, "SAS/SATA Plug Receptacle"},
    {0x23, "USB Type-C Receptacle"},
    {0xA0, "PC-98"},
    {0xA1, "PC-98Hireso"},
    {0xA2, "PC-H98"},
    {0xA3, "PC-98Note"},
    {0xA4, "PC-98Full"},
    {0xFF, "Other  Use Reference Designator Strings to supply information"},  // two blanks
};
static_assert(IsSortedTable(kConnectorTypes));

// As with connectors, 00h means "None", and a code without a row, 24h to 9Fh or A2h to FEh, reads
// "Unknown". FFh "Other" is a listed row, not the fallback.
constexpr CodeText kPortTypes[] = {
    {0x00, "None"},
    {0x01, "Parallel Port XT/AT Compatible"},
    {0x02, "Parallel Port PS/2"},
    {0x03, "Parallel Port ECP"},
    {0x04, "Parallel Port EPP"},
    {0x05, "Parallel Port ECP/EPP"},
    {0x06, "Serial Port XT/AT Compatible"},
    {0x07, "Serial Port 16450 Compatible"},
    {0x08, "Serial Port 16550 Compatible"},
    {0x09, "Serial Port 16550A Compatible"},
    {0x0A, "SCSI Port"},
    {0x0B, "MIDI Port"},
    {0x0C, "Joy Stick Port"},
    {0x0D, "Keyboard Port"},
    {0x0E, "Mouse Port"},
    {0x0F, "SSA SCSI"},
    {0x10, "USB"},
    {0x11, "FireWire (IEEE P1394)"},
    {0x12, "PCMCIA Type I2"},
    {0x13, "PCMCIA Type II"},
    {0x14, "PCMCIA Type III"},
    {0x15, "Cardbus"},
    {0x16, "Access Bus Port"},
    {0x17, "SCSI II"},
    {0x18, "SCSI Wide"},
    {0x19, "PC-98"},
    {0x1A, "PC-98-Hireso"},
    {0x1B, "PC-H98"},
    {0x1C, "Video Port"},
    {0x1D, "Audio Port"},
    {0x1E, "Modem Port"},
    {0x1F, "Network Port"},
    {0x20, "SATA"},
    {0x21, "SAS"},
    {0x22, "MFDP"},
    {0x23, "Thunderbolt"},
    {0xA0, "8251 Compatible"},
    {0xA1, "8251 FIFO Compatible"},
    {0xFF, "Other"},
};
static_assert(IsSortedTable(kPortTypes));

constexpr CodeText kBatteryChemistries[] = {
    {0x00, "Unknown"},     {0x01, "Other"},          {0x02, "Unknown"},
    {0x03, "Lead Acid"},   {0x04, "Nickel Cadmium"}, {0x05, "Nickel metal hydride"},
    {0x06, "Lithium-ion"}, {0x07, "Zinc air"},       {0x08, "Lithium Polymer"},
};
static_assert(IsSortedTable(kBatteryChemistries));

// The seven year bits count from here, so a packed date can name the years 1980 to 2107.
constexpr int32_t kSbdsYearBase = 1980;

}  // namespace

// Takes the code itself rather than a structure, so it fits ByCode and can serve a width code that
// does not stand at 06h of a slot.
std::string SlotDataBusWidthText(uint32_t code) {
  return LookupText(kSlotDataBusWidths, code, "Unknown");
}

// Offsets count from the start of the structure with its four header bytes, so 05h is the second
// byte after the header.
std::string TSystemSlotInformation::GetSlotType() const {
  return LookupText(kSlotTypes, RAWSystemSlotInformation.Byte(0x05), "Unknown");
}

// Goes through SlotDataBusWidthText so that the member and the lookup by code cannot give
// different texts for one code.
std::string TSystemSlotInformation::GetSlotDataBusWidth() const {
  return SlotDataBusWidthText(RAWSystemSlotInformation.Byte(0x06));
}

std::string TSystemSlotInformation::GetCurrentUsage() const {
  return LookupText(kSlotUsages, RAWSystemSlotInformation.Byte(0x07), "Unknown");
}

std::string TSystemSlotInformation::GetSlotLength() const {
  return LookupText(kSlotLengths, RAWSystemSlotInformation.Byte(0x08), "Unknown");
}

// The caller passes the code because a port connector structure holds two of them, internal and
// external, and one table serves both.
std::string TPortConnectorInformation::GetConnectorType(uint8_t Connector) const {
  return LookupText(kConnectorTypes, Connector, "Unknown");
}

std::string TPortConnectorInformation::PortTypeStr() const {
  return LookupText(kPortTypes, RAWPortConnectorInformation.Byte(0x08), "Unknown");
}

std::string TBatteryInformation::GetDeviceChemistry() const {
  return LookupText(kBatteryChemistries, RAWBatteryInfo.Byte(0x09), "Unknown");
}

// Multiplies the WORD at 0Ah by the multiplier byte at 15h: a stored 4400 with multiplier 10 gives
// 44000. The largest product, 65535 * 255 = 16711425, fits the 32-bit result.
std::optional<uint32_t> TBatteryInformation::DesignCapacityMilliwattHours() const {
  const uint16_t capacity = RAWBatteryInfo.Word(0x0A);
  // Zero stands for an unknown capacity, so it gives none rather than a battery of 0 mWh.
  if (capacity == 0) return std::nullopt;
  const uint8_t multiplier = RAWBatteryInfo.Byte(0x15);
  // A multiplier of 0 counts as 1; otherwise a battery with a stored capacity would come out as 0.
  return uint32_t{capacity} * (multiplier != 0 ? multiplier : 1u);
}

// Unpacks one WORD: 4E6Eh has 39 in bits 15 to 9, 3 in bits 8 to 5 and 14 in bits 4 to 0, so it
// reads as 14 March 2019. The parts are not checked here. A WORD of 0 becomes year 1980 with month
// 0 and day 0, which is no date; SbdsManufactureDate catches base::Error around this call and
// turns it into none.
TDateValue TBatteryInformation::GetSBDSManufacturerDate() const {
  const uint16_t packed = RAWBatteryInfo.Word(0x12);
  const auto year = static_cast<int32_t>(ExtractBits(packed, 15, 9)) + kSbdsYearBase;
  const auto month = static_cast<int32_t>(ExtractBits(packed, 8, 5));
  const auto day = static_cast<int32_t>(ExtractBits(packed, 4, 0));
  return EncodeDate(year, month, day);
}

}  // namespace brask::smbios
