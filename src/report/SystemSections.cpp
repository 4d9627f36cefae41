// System, base boards, enclosures, BIOS (after the SMBIOS version line) and OEM strings.
#include <string>

#include "report/ReportFormat.h"
#include "report/ReportSections.h"

namespace brask::report {

namespace {
// Stands in for the BIOS or system object of a reader that has none: every field reads as
// absent, so strings are empty and raw fields 0.
const smbios::TSystemInformation kNoSystem{};
const smbios::TBiosInformation kNoBios{};
}  // namespace

void WriteSystemSection(const smbios::TSmbiosReader& reader, ReportOut& out) {
  // A reader without a system object still gets the whole section, labels included; there is no
  // "not found" message here as there is for boards and enclosures.
  const smbios::TSystemInformation& sys = reader.SysInfo() ? *reader.SysInfo() : kNoSystem;
  out.Line("System Information");
  out.SmbiosField("Manufacter    ", sys.ManufacturerStr());
  out.SmbiosField("Product Name  ", sys.ProductNameStr());
  out.SmbiosField("Version       ", sys.VersionStr());
  out.SmbiosField("Serial Number ", sys.SerialNumberStr());
  // The bytes are printed in stored order without dashes, so this text can differ in byte order
  // from the usual notation of the same UUID.
  out.Line("UUID          " + UuidBytesHex(sys.UuidBytes()));
  // Below 2.4 the two labels are left out as well, so a missing line means an older version, while
  // an empty value means an empty string.
  if (VersionAtLeast(reader.SmbiosVersion(), u"2.4")) {
    out.SmbiosField("SKU Number    ", sys.SKUNumberStr());
    out.SmbiosField("Family        ", sys.FamilyStr());
  }
  out.Separator();
}

// Each board closes with a separator and the section adds one more, so two follow the last board
// but only one follows the message for no boards.
void WriteBaseBoardSection(const smbios::TSmbiosReader& reader, ReportOut& out) {
  out.Line("Base Board Information");
  if (reader.HasBaseBoardInfo()) {
    for (const auto& board : reader.BaseBoardInfo()) {
      // Gives access to the fields printed as numbers: flags, handles, the type code and the
      // count.
      const smbios::TRawStructure& raw = board.RAWBaseBoardInformation;
      out.SmbiosField("Manufacter          ", board.ManufacturerStr());
      out.SmbiosField("Product             ", board.ProductStr());
      out.SmbiosField("Version             ", board.VersionStr());
      out.SmbiosField("Serial Number       ", board.SerialNumberStr());
      out.SmbiosField("Asset Tag           ", board.AssetTagStr());
      out.Line("Feature Flags       " + ByteToBits(raw.Byte(0x09)));
      out.SmbiosField("Location in Chassis ", board.LocationinChassisStr());
      out.Line("Chassis Handle      " + Hex(raw.Word(0x0B), 4));
      // The label carries the raw type code in front of its name, so a code the decoder has no
      // good name for can still be read. Code 0Ah puts "0A " before the name.
      out.DecoderField("Board Type          " + Hex(raw.Byte(0x0D), 2) + " ", board.BoardTypeStr());
      out.Line("Number of Contained Object Handles " + Dec(uint32_t{raw.Byte(0x0E)}));
      out.Separator();
    }
  } else {
    out.Line("No Base Board Info was found");
  }
  out.Separator();
}

// Ends like the base board section: a separator after each enclosure and another for the section.
void WriteEnclosureSection(const smbios::TSmbiosReader& reader, ReportOut& out) {
  out.Line("Enclosure Information");
  if (reader.HasEnclosureInfo()) {
    for (const auto& enclosure : reader.EnclosureInfo()) {
      out.SmbiosField("Manufacter         ", enclosure.ManufacturerStr());
      out.SmbiosField("Version            ", enclosure.VersionStr());
      out.SmbiosField("Serial Number      ", enclosure.SerialNumberStr());
      out.SmbiosField("Asset Tag Number   ", enclosure.AssetTagNumberStr());
      out.DecoderField("Type               ", enclosure.TypeStr());
      out.DecoderField("Power Supply State ", enclosure.PowerSupplyStateStr());
      out.DecoderField("BootUp State       ", enclosure.BootUpStateStr());
      out.Separator();
    }
  } else {
    out.Line("No Enclosure Info was found");
  }
  out.Separator();
}

void WriteBiosSection(const smbios::TSmbiosReader& reader, ReportOut& out) {
  // Comes before the BIOS object is looked up, since the version belongs to the reader and is
  // printed even when there is no BIOS structure.
  out.Line(u"SMBIOS Version " + reader.SmbiosVersion());
  const smbios::TBiosInformation& bios = reader.BiosInfo() ? *reader.BiosInfo() : kNoBios;
  const smbios::TRawStructure& raw = bios.RAWBiosInformation;
  out.Line("Bios Information");
  out.SmbiosField("Vendor        ", bios.VendorStr());
  out.SmbiosField("Version       ", bios.VersionStr());
  out.Line("Start Segment " + Hex(raw.Word(0x06), 4));
  out.SmbiosField("ReleaseDate   ", bios.ReleaseDateStr());
  // The size is optional. When known it is divided down to whole units of 1024 bytes: 8388608
  // bytes print as "8192 k".
  const auto romSize = bios.BiosRomSizeBytes();
  out.Line(romSize ? "Bios Rom Size " + Dec(*romSize / 1024) + " k" : "Bios Rom Size Unknown");
  // FFh marks a release the firmware does not give; an absent byte reads 0 and is printed.
  const struct {
    const char* label;
    size_t offset;
  } releases[] = {
      {"System BIOS Major Release ", 0x14},
      {"System BIOS Minor Release ", 0x15},
      {"Embedded Controller Firmware Major Release ", 0x16},
      {"Embedded Controller Firmware Minor Releasee ", 0x17},
  };
  // Each byte is tested on its own: FFh in both controller bytes drops those two lines and keeps
  // the BIOS release lines. The values are decimal, so 1Ah prints as 26.
  for (const auto& release : releases) {
    const uint8_t value = raw.Byte(release.offset);
    if (value != 0xFF) out.Line(release.label + Dec(uint32_t{value}));
  }
  out.Separator();
}

void WriteOemStringsSection(const smbios::TSmbiosReader& reader, ReportOut& out) {
  // Returns before the title, so without such structures the section leaves no trace in the
  // report.
  if (!reader.HasOEMStringsInfo()) return;
  out.Line("OEM Strings");
  out.Line("-----------");
  for (const auto& oem : reader.OEMStringsInfo()) {
    // The byte at 04h is the number of strings in this structure. They are numbered from 1, so the
    // loop includes the count itself, and a count of 0 writes nothing.
    const int32_t count = oem.RAWOEMStringsInformation.Byte(0x04);
    // The label is empty, so the line is the string alone. No separator follows the last string,
    // and the next section's title comes directly after it.
    for (int32_t i = 1; i <= count; ++i) out.SmbiosField("", oem.GetOEMString(i));
  }
}

}  // namespace brask::report
