// Decoders of the device structures the report does not print: on-board devices (10), built-in
// pointing device (21), voltage, temperature and current probes (26, 28, 29) and cooling
// devices (27). Codes as DSP0134 lists them; an unlisted code is "Unknown".
#include "smbios/BitHelpers.h"
#include "smbios/CodeTexts.h"
#include "smbios/StructuresDevices.h"
#include "smbios/decoders/CodeTable.h"

namespace brask::smbios {
namespace {

using decoders::CodeText;
using decoders::IsSortedTable;
using decoders::LookupText;

// Keyed by the low seven bits of the type byte, so the enabled flag has to be stripped before the
// lookup. There is no row for 0: that code ends in the fallback text, just as one above 0x10 does.
constexpr CodeText kOnBoardDeviceTypes[] = {
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Video"},
    {0x04, "SCSI Controller"},
    {0x05, "Ethernet"},
    {0x06, "Token Ring"},
    {0x07, "Sound"},
    {0x08, "PATA Controller"},
    {0x09, "SATA Controller"},
    {0x0A, "SAS Controller"},
    {0x0B, "Wireless LAN"},
    {0x0C, "Bluetooth"},
    {0x0D, "WWAN"},
    {0x0E, "eMMC (embedded Multi-Media Controller)"},
    {0x0F, "NVMe Controller"},
    {0x10, "UFS Controller"},
};
// LookupText runs a binary search, so a row out of order could hide codes that are listed. This
// stops the build when a row is added in the wrong place or a code is listed twice; gaps between
// codes are allowed.
static_assert(IsSortedTable(kOnBoardDeviceTypes));

constexpr CodeText kPointingDeviceTypes[] = {
    {0x01, "Other"},      {0x02, "Unknown"},      {0x03, "Mouse"},
    {0x04, "Track Ball"}, {0x05, "Track Point"},  {0x06, "Glide Point"},
    {0x07, "Touch Pad"},  {0x08, "Touch Screen"}, {0x09, "Optical Sensor"},
};
static_assert(IsSortedTable(kPointingDeviceTypes));

// The codes jump from 0x08 to 0xA0, so a row's position is not its code. For 0x09 the search stops
// at the 0xA0 row, sees that the codes differ and gives the fallback.
constexpr CodeText kPointingDeviceInterfaces[] = {
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Serial"},
    {0x04, "PS/2"},
    {0x05, "Infrared"},
    {0x06, "HP-HIL"},
    {0x07, "Bus mouse"},
    {0x08, "ADB (Apple Desktop Bus)"},
    {0xA0, "Bus mouse DB-9"},
    {0xA1, "Bus mouse micro-DIN"},
    {0xA2, "USB"},
    {0xA3, "I2C"},
    {0xA4, "SPI"},
};
static_assert(IsSortedTable(kPointingDeviceInterfaces));

// Locations of voltage and electrical current probes.
constexpr CodeText kProbeLocations[] = {
    {0x01, "Other"},       {0x02, "Unknown"},        {0x03, "Processor"},
    {0x04, "Disk"},        {0x05, "Peripheral Bay"}, {0x06, "System Management Module"},
    {0x07, "Motherboard"}, {0x08, "Memory Module"},  {0x09, "Processor Module"},
    {0x0A, "Power Unit"},  {0x0B, "Add-in Card"},
};
static_assert(IsSortedTable(kProbeLocations));

// Temperature probes know four places more.
constexpr CodeText kTemperatureProbeLocations[] = {
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Processor"},
    {0x04, "Disk"},
    {0x05, "Peripheral Bay"},
    {0x06, "System Management Module"},
    {0x07, "Motherboard"},
    {0x08, "Memory Module"},
    {0x09, "Processor Module"},
    {0x0A, "Power Unit"},
    {0x0B, "Add-in Card"},
    {0x0C, "Front Panel Board"},
    {0x0D, "Back Panel Board"},
    {0x0E, "Power System Board"},
    {0x0F, "Drive Back Plane"},
};
// The first eleven rows repeat kProbeLocations, so a change to a shared location has to be made in
// both tables.
static_assert(IsSortedTable(kTemperatureProbeLocations));

// Status of probes and cooling devices.
constexpr CodeText kDeviceStatuses[] = {
    {0x01, "Other"},        {0x02, "Unknown"},  {0x03, "OK"},
    {0x04, "Non-critical"}, {0x05, "Critical"}, {0x06, "Non-recoverable"},
};
static_assert(IsSortedTable(kDeviceStatuses));

// After 0x09 the codes go on at 0x10, not 0x0A. The highest, 0x11, is 17 and still fits the five
// bits that KindOf extracts, whose range is 0 to 31.
constexpr CodeText kCoolingDeviceTypes[] = {
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Fan"},
    {0x04, "Centrifugal Blower"},
    {0x05, "Chip Fan"},
    {0x06, "Cabinet Fan"},
    {0x07, "Power Supply Fan"},
    {0x08, "Heat Pipe"},
    {0x09, "Integrated Refrigeration"},
    {0x10, "Active Cooling"},
    {0x11, "Passive Cooling"},
};
static_assert(IsSortedTable(kCoolingDeviceTypes));

constexpr int kOnBoardEnabledBit = 7;

// Probes and cooling devices pack status (bits 7..5) and location or type (bits 4..0).
uint32_t StatusOf(uint8_t packed) {
  // The field is shifted down to 0..7 to match the codes of kDeviceStatuses. Packed 0x63 is 011
  // 00011 in binary: status 3, "OK".
  return ExtractBits(packed, 7, 5);
}
uint32_t KindOf(uint8_t packed) {
  // The same 0x63 gives kind 3, which is "Processor" for a probe but "Fan" for a cooling device;
  // the caller picks the table that fits its structure.
  return ExtractBits(packed, 4, 0);
}

}  // namespace

// Expects the bare type code without the enabled bit: 0x05 gives "Ethernet", while 0x85 would
// match no row.
std::string OnBoardDeviceTypeText(uint32_t code) {
  return LookupText(kOnBoardDeviceTypes, code, "Unknown");
}

bool TOnBoardSystemInformation::Enabled() const {
  return IsBitSet(RAWOnBoardSystemInfo.Byte(0x04), kOnBoardEnabledBit);
}

// Shares its byte with Enabled(): 0x83 is an enabled "Video" device, 0x03 the same type disabled.
// Bit 7 is masked off here to keep the code within the table.
std::string TOnBoardSystemInformation::GetTypeDescription() const {
  return OnBoardDeviceTypeText(ExtractBits(RAWOnBoardSystemInfo.Byte(0x04), 6, 0));
}

std::string TBuiltInPointingDeviceInformation::GetType() const {
  return LookupText(kPointingDeviceTypes, RAWBuiltInPointingDeviceInfo.Byte(0x04), "Unknown");
}

// The whole byte is the code, since the 0xA0 group needs bit 7. Masking it as for on-board devices
// would turn 0xA2, "USB", into 0x22, which has no row.
std::string TBuiltInPointingDeviceInformation::GetInterface() const {
  return LookupText(kPointingDeviceInterfaces, RAWBuiltInPointingDeviceInfo.Byte(0x05), "Unknown");
}

std::string TVoltageProbeInformation::GetLocation() const {
  return LookupText(kProbeLocations, KindOf(RAWVoltageProbeInfo.Byte(0x05)), "Unknown");
}

std::string TVoltageProbeInformation::GetStatus() const {
  return LookupText(kDeviceStatuses, StatusOf(RAWVoltageProbeInfo.Byte(0x05)), "Unknown");
}

// Needs the longer table: a location of 0x0C is "Front Panel Board" here, but would be "Unknown"
// with the table of the voltage and current probes.
std::string TTemperatureProbeInformation::GetLocation() const {
  return LookupText(kTemperatureProbeLocations, KindOf(RAWTemperatureProbeInfo.Byte(0x05)),
                    "Unknown");
}

std::string TTemperatureProbeInformation::GetStatus() const {
  return LookupText(kDeviceStatuses, StatusOf(RAWTemperatureProbeInfo.Byte(0x05)), "Unknown");
}

std::string TElectricalCurrentProbeInformation::GetLocation() const {
  return LookupText(kProbeLocations, KindOf(RAWElectricalCurrentProbeInfo.Byte(0x05)), "Unknown");
}

std::string TElectricalCurrentProbeInformation::GetStatus() const {
  return LookupText(kDeviceStatuses, StatusOf(RAWElectricalCurrentProbeInfo.Byte(0x05)), "Unknown");
}

// Cooling devices keep the packed byte at 06h, one further than the probes do, and GetStatus()
// below reads its upper three bits from there too.
std::string TCoolingDeviceInformation::GetDeviceType() const {
  return LookupText(kCoolingDeviceTypes, KindOf(RAWCoolingDeviceInfo.Byte(0x06)), "Unknown");
}

std::string TCoolingDeviceInformation::GetStatus() const {
  return LookupText(kDeviceStatuses, StatusOf(RAWCoolingDeviceInfo.Byte(0x06)), "Unknown");
}

}  // namespace brask::smbios
