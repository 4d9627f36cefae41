// Processors, each followed at once by its linked level 1, 2 and 3 caches.
#include <string>

#include "report/ReportFormat.h"
#include "report/ReportSections.h"

namespace brask::report {

namespace {

// Writes one cache under the title the caller picks, since the block itself does not tell the
// level. It ends without a separator, so the next block follows directly.
void WriteCacheBlock(const char* title, const smbios::TCacheInformation& cache, ReportOut& out) {
  out.Line(title);
  out.Line("--------------------");
  out.SmbiosField("  Socket Designation    ", cache.SocketDesignationStr());
  // The configuration word is shown undecoded, padded to four digits: 0180h prints as "0180".
  out.Line("  Cache Configuration   " + Hex(cache.RAWCacheInformation.Word(0x05), 4));
  out.Line("  Maximum Cache Size    " + Dec(cache.GetMaximumCacheSize()) + " Kb");
  out.Line("  Installed Cache Size  " + Dec(cache.GetInstalledCacheSize()) + " Kb");
  // The brackets are written here, so an empty set still shows as "[]".
  out.Line("  Supported SRAM Type   [" + SetToText(cache.GetSupportedSRAMType()) + "]");
  out.Line("  Current SRAM Type     [" + SetToText(cache.GetCurrentSRAMType()) + "]");
  // The getter's value picks the name from the table. The names are UTF-16, so these two lines use
  // the UTF-16 overload of Line.
  out.Line(u"  Error Correction Type " +
           std::u16string(smbios::ErrorCorrectionTypeStr[cache.GetErrorCorrectionType()]));
  out.Line(u"  System Cache Type     " +
           std::u16string(smbios::SystemCacheTypeStr[cache.GetSystemCacheType()]));
  out.DecoderField("  Associativity         ", cache.AssociativityStr());
}

// The reader is passed along only for its version, which decides how many of the later fields are
// printed.
void WriteProcessorBlock(const smbios::TSmbiosReader& reader,
                         const smbios::TProcessorInformation& cpu, ReportOut& out) {
  const smbios::TRawStructure& raw = cpu.RAWProcessorInformation;
  // Built once because the same line is printed at two places below.
  const std::string externalClock = "External Clock     " + Dec(uint32_t{raw.Word(0x12)}) + "  Mhz";
  out.SmbiosField("Manufacter         ", cpu.ProcessorManufacturerStr());
  out.SmbiosField("Socket Designation ", cpu.SocketDesignationStr());
  out.DecoderField("Type               ", cpu.ProcessorTypeStr());
  out.DecoderField("Familiy            ", cpu.ProcessorFamilyStr());
  out.SmbiosField("Version            ", cpu.ProcessorVersionStr());
  // No minimum width is given, so leading zeros are dropped: 00000000000306A9h prints as "306A9".
  out.Line("Processor ID       " + Hex(raw.Qword(0x08)));
  // The voltage is the one number here with decimals; 1.2 becomes "1.20" where the user's decimal
  // separator is a point.
  out.Line(u"Voltaje            " + FormatN(cpu.GetProcessorVoltaje()));
  out.Line(externalClock);
  out.Line("Maximum processor speed " + Dec(uint32_t{raw.Word(0x14)}) + "  Mhz");
  out.Line("Current processor speed " + Dec(uint32_t{raw.Word(0x16)}) + "  Mhz");
  out.DecoderField("Processor Upgrade   ", cpu.ProcessorUpgradeStr());
  out.Line(externalClock);  // the layout repeats the clock after the upgrade line
  // The gates can be nested because a version text not below "2.5" is not below "2.3" either.
  // Version "2.4" prints the three strings but none of the core and thread lines.
  if (VersionAtLeast(reader.SmbiosVersion(), u"2.3")) {
    out.SmbiosField("Serial Number      ", cpu.SerialNumberStr());
    out.SmbiosField("Asset Tag          ", cpu.AssetTagStr());
    out.SmbiosField("Part Number        ", cpu.PartNumberStr());
    if (VersionAtLeast(reader.SmbiosVersion(), u"2.5")) {
      out.Line("Core Count         " + Dec(cpu.CoreCount()));
      out.Line("Cores Enabled      " + Dec(cpu.CoreEnabled()));
      out.Line("Threads Count      " + Dec(cpu.ThreadCount()));
      out.Line("Processor Characteristics " + Hex(raw.Word(0x26), 4));
    }
  }
  // Pairs each title with its link, so the loop below writes the levels in the order 1, 2, 3 and
  // skips a missing one without a line.
  const struct {
    const char* title;
    const smbios::TCacheInformation* cache;
  } levels[] = {
      {"L1 Cache Handle Info", cpu.L1Chache},
      {"L2 Cache Handle Info", cpu.L2Chache},
      {"L3 Cache Handle Info", cpu.L3Chache},
  };
  // The reader links a level only to a cache that is there (handle 0000h included).
  for (const auto& level : levels)
    if (level.cache != nullptr) WriteCacheBlock(level.title, *level.cache, out);
}

}  // namespace

void WriteProcessorSection(const smbios::TSmbiosReader& reader, ReportOut& out) {
  out.Line("Processor Information");
  if (reader.HasProcessorInfo()) {
    for (const auto& cpu : reader.ProcessorInfo()) WriteProcessorBlock(reader, cpu, out);
  } else {
    out.Line("No Processor Info was found");
  }
  // The processor blocks write no separator of their own, so this single one closes the whole
  // section, whether processors were found or not.
  out.Separator();
}

}  // namespace brask::report
