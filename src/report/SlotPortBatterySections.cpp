// System slots, BIOS languages, port connectors and portable batteries.
#include <string>

#include "base/Error.h"
#include "report/ReportFormat.h"
#include "report/ReportSections.h"

namespace brask::report {

// Each slot ends with a separator, while the message for no slots is the section's last line and
// has none after it.
void WriteSystemSlotSection(const smbios::TSmbiosReader& reader, ReportOut& out) {
  out.Line("System Slot Information");
  out.Line("--------------------------");
  if (!reader.HasSystemSlotInfo()) {
    out.Line("No System Slot  Info was found");
    return;
  }
  for (const auto& slot : reader.SystemSlotInfo()) {
    // Names come from the decoders and strings from the structure; the remaining numbers are read
    // from the raw bytes by their offset in the structure.
    const smbios::TRawStructure& raw = slot.RAWSystemSlotInformation;
    out.SmbiosField("Slot Designation    ", slot.SlotDesignationStr());
    out.DecoderField("Slot Type           ", slot.GetSlotType());
    out.DecoderField("Slot Data Bus Width ", slot.GetSlotDataBusWidth());
    out.DecoderField("Current Usage       ", slot.GetCurrentUsage());
    out.DecoderField("Slot Length         ", slot.GetSlotLength());
    out.Line("Slot ID             " + Hex(raw.Word(0x09), 4));
    out.Line("Characteristics 1   " + ByteToBits(raw.Byte(0x0B)));
    out.Line("Characteristics 2   " + ByteToBits(raw.Byte(0x0C)));
    // Older versions leave out both lines altogether, not just their values. The segment group is
    // printed in hexadecimal and the bus in decimal: bus byte 1Fh shows as 31.
    if (VersionAtLeast(reader.SmbiosVersion(), u"2.6")) {
      out.Line("Segment Group Number " + Hex(raw.Word(0x0D), 4));
      out.Line("Bus Number           " + Dec(uint32_t{raw.Byte(0x0F)}));
    }
    out.Separator();
  }
}

// This title has no underline, unlike those of the other sections in this file.
void WriteBiosLanguageSection(const smbios::TSmbiosReader& reader, ReportOut& out) {
  out.Line("BIOS Language Information");
  if (!reader.HasBIOSLanguageInfo()) {
    out.Line("No BIOS Language Info was found");
    return;
  }
  for (const auto& language : reader.BIOSLanguageInfo()) {
    const smbios::TRawStructure& raw = language.RAWBIOSLanguageInformation;
    // Serves as the printed count, as the test for a list and as the last string number in the
    // loop below.
    const int32_t installable = raw.Byte(0x04);
    out.Line("Installable Languages  " + Dec(installable));
    out.Line("Flags                  " + ByteToBits(raw.Byte(0x05)));
    out.SmbiosField("Current Language       ", language.GetCurrentLanguageStr());
    // With a single language the list would add nothing to the count and the current language
    // above, so it starts at two.
    if (installable >= 2) {
      out.Line("BIOS Languages");
      out.Line("--------------");
      // String numbers begin at 1 and the count itself is the last one, so a count of 3 asks for
      // strings 1, 2 and 3.
      for (int32_t i = 1; i <= installable; ++i)
        out.SmbiosField("  ", language.GetLanguageString(i));
    }
    out.Separator();
  }
}

void WritePortConnectorSection(const smbios::TSmbiosReader& reader, ReportOut& out) {
  out.Line("Port Connector Information");
  out.Line("--------------------------");
  if (!reader.HasPortConnectorInfo()) {
    out.Line("No Port Connector Info was found");
    return;
  }
  for (const auto& port : reader.PortConnectorInfo()) {
    const smbios::TRawStructure& raw = port.RAWPortConnectorInformation;
    out.SmbiosField("Internal Reference Designator ", port.InternalReferenceDesignatorStr());
    // One decoder serves both ends of the port, so the caller hands it the type byte: offset 05h
    // for the internal connector here, 07h for the external one below.
    out.DecoderField("Internal Connector Type       ", port.GetConnectorType(raw.Byte(0x05)));
    out.SmbiosField("External Reference Designator ", port.ExternalReferenceDesignatorStr());
    out.DecoderField("External Connector Type       ", port.GetConnectorType(raw.Byte(0x07)));
    out.DecoderField("Port Type                     ", port.PortTypeStr());
    out.Separator();
  }
}

namespace {

// Firmware that gives the date in the Manufacture Date string leaves the packed SBDS date 0,
// which is no date: the line then holds its label alone and the report goes on.
std::string SbdsManufactureDate(const smbios::TBatteryInformation& battery) {
  // The formatting stands inside the try as well, so a base::Error from either step gives the
  // empty text. Errors of other types pass through and end the report.
  try {
    return DateText(battery.GetSBDSManufacturerDate());
  } catch (const base::Error&) {
    return std::string();
  }
}

// Writes one battery and its closing separator. Readable strings and raw numbers are mixed because
// the lines follow the report's layout, not the kind of value.
void WriteBatteryBlock(const smbios::TBatteryInformation& battery, ReportOut& out) {
  const smbios::TRawStructure& raw = battery.RAWBatteryInfo;
  out.SmbiosField("Location           ", battery.GetLocationStr());
  out.SmbiosField("Manufacturer       ", battery.GetManufacturerStr());
  out.SmbiosField("Manufacturer Date  ", battery.GetManufacturerDateStr());
  out.SmbiosField("Serial Number      ", battery.GetSerialNumberStr());
  out.SmbiosField("Device Name        ", battery.GetDeviceNameStr());
  out.DecoderField("Device Chemistry   ", battery.GetDeviceChemistry());
  // The capacity is optional and is read only when present, so a missing one prints "Unknown" and
  // not 0.
  const auto capacity = battery.DesignCapacityMilliwattHours();
  out.Line(capacity ? "Design Capacity    " + Dec(*capacity) + " mWatt/hours"
                    : "Design Capacity    Unknown");
  out.Line("Design Voltage     " + Dec(uint32_t{raw.Word(0x0C)}) + " mVolts");
  out.SmbiosField("SBDS Version Number  ", battery.GetSBDSVersionNumberStr());
  out.Line("Maximum Error in Battery Data " + Dec(uint32_t{raw.Byte(0x0F)}) + "%");
  // Padded to four digits, so serial number 2Ah prints as "002A".
  out.Line("SBDS Serial Number            " + Hex(raw.Word(0x10), 4));
  // The date text is made before Line is called, so a failing date cannot leave a half-written
  // line with the sink.
  out.Line("SBDS Manufacture Date  " + SbdsManufactureDate(battery));
  out.SmbiosField("SBDS Device Chemistry  ", battery.GetSBDSDeviceChemistryStr());
  // A full 32-bit value, padded to eight digits so that its width stays the same for every
  // battery.
  out.Line("OEM Specific                  " + Hex(raw.Dword(0x16), 8));
  out.Separator();
}

}  // namespace

void WriteBatterySection(const smbios::TSmbiosReader& reader, ReportOut& out) {
  out.Line("Battery Information");
  out.Line("-------------------");
  if (!reader.HasBatteryInfo()) {
    out.Line("No Battery Info was found");
    return;
  }
  // The blocks bring their own separators, so nothing is written after the loop.
  for (const auto& battery : reader.BatteryInformation()) WriteBatteryBlock(battery, out);
}

}  // namespace brask::report
