// Decoders of the processor (type 4) and cache (type 7) structures.
#include "smbios/BitHelpers.h"
#include "smbios/StructuresProcessor.h"
#include "smbios/decoders/CodeTable.h"

// The registered sign, byte AEh in code page 1250 (kept out of the UTF-8 source as a literal).
#define REG_SIGN "\xAE"

namespace brask::smbios {
namespace {

using decoders::CodeText;
using decoders::IsSortedTable;
using decoders::LookupText;

// Codes 0x00 and 0x02 share the fallback's text, so "Unknown" can mean a stored code as well as
// one that the table does not list.
constexpr CodeText kProcessorTypes[] = {
    {0x00, "Unknown"},           {0x01, "Other"},          {0x02, "Unknown"},
    {0x03, "Central Processor"}, {0x04, "Math Processor"}, {0x05, "DSP Processor"},
    {0x06, "Video Processor"},
};
static_assert(IsSortedTable(kProcessorTypes));

// Processor Family (06h); codes not listed are available for assignment. DSP0134's trade mark
// signs are left out: these texts hold no character besides ASCII and the registered sign.
constexpr CodeText kProcessorFamilies[] = {
    {0x00, "Unknown"},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "8086"},
    {0x04, "80286"},
    {0x05, "Intel386 processor"},
    {0x06, "Intel486 processor"},
    {0x07, "8087"},
    {0x08, "80287"},
    {0x09, "80387"},
    {0x0A, "80487"},
    {0x0B, "Intel" REG_SIGN " Pentium" REG_SIGN " processor"},
    {0x0C, "Pentium" REG_SIGN " Pro processor"},
    {0x0D, "Pentium" REG_SIGN " II processor"},
    {0x0E, "Pentium" REG_SIGN " processor with MMX technology"},
    {0x0F, "Intel" REG_SIGN " Celeron" REG_SIGN " processor"},
    {0x10, "Pentium" REG_SIGN " II Xeon processor"},
    {0x11, "Pentium" REG_SIGN " III processor"},
    {0x12, "M1 Family"},
    {0x13, "M2 Family"},
    {0x14, "Intel" REG_SIGN " Celeron" REG_SIGN " M processor"},
    {0x15, "Intel" REG_SIGN " Pentium" REG_SIGN " 4 HT processor"},
    {0x18, "AMD Duron Processor Family"},
    {0x19, "K5 Family"},
    {0x1A, "K6 Family"},
    {0x1B, "K6-2"},
    {0x1C, "K6-3"},
    {0x1D, "AMD Athlon Processor Family"},
    {0x1E, "AMD29000 Family"},
    {0x1F, "K6-2+"},
    {0x20, "Power PC Family"},
    {0x21, "Power PC 601"},
    {0x22, "Power PC 603"},
    {0x23, "Power PC 603+"},
    {0x24, "Power PC 604"},
    {0x25, "Power PC 620"},
    {0x26, "Power PC x704"},
    {0x27, "Power PC 750"},
    {0x28, "Intel" REG_SIGN " Core Duo processor"},
    {0x29, "Intel" REG_SIGN " Core Duo mobile processor"},
    {0x2A, "Intel" REG_SIGN " Core Solo mobile processor"},
    {0x2B, "Intel" REG_SIGN " Atom processor"},
    {0x2C, "Intel" REG_SIGN " Core M processor"},
    {0x2D, "Intel" REG_SIGN " Core m3 processor"},
    {0x2E, "Intel" REG_SIGN " Core m5 processor"},
    {0x2F, "Intel" REG_SIGN " Core m7 processor"},
    {0x30, "Alpha Family"},
    {0x31, "Alpha 21064"},
    {0x32, "Alpha 21066"},
    {0x33, "Alpha 21164"},
    {0x34, "Alpha 21164PC"},
    {0x35, "Alpha 21164a"},
    {0x36, "Alpha 21264"},
    {0x37, "Alpha 21364"},
    {0x38, "AMD Turion II Ultra Dual-Core Mobile"},
    {0x39, "AMD Turion II Dual-Core Mobile M Processor"},
    {0x3A, "AMD Athlon II Dual-Core M Processor"},
    {0x3B, "AMD Opteron 6100 Series Processor"},
    {0x3C, "AMD Opteron 4100 Series Processor"},
    {0x3D, "AMD Opteron 6200 Series Processor"},
    {0x3E, "AMD Opteron 4200 Series Processor"},
    {0x3F, "AMD FX Series Processor"},
    {0x40, "MIPS Family"},
    {0x41, "MIPS R4000"},
    {0x42, "MIPS R4200"},
    {0x43, "MIPS R4400"},
    {0x44, "MIPS R4600"},
    {0x45, "MIPS R10000"},
    {0x46, "AMD C-Series Processor"},
    {0x47, "AMD E-Series Processor"},
    {0x48, "AMD A-Series Processor"},
    {0x49, "AMD G-Series Processor"},
    {0x4A, "AMD Z-Series Processor"},
    {0x4B, "AMD R-Series Processor"},
    {0x4C, "AMD Opteron 4300 Series Processor"},
    {0x4D, "AMD Opteron 6300 Series Processor"},
    {0x4E, "AMD Opteron 3300 Series Processor"},
    {0x4F, "AMD FirePro Series Processor"},
    {0x50, "SPARC Family"},
    {0x51, "SuperSPARC"},
    {0x52, "microSPARC II"},
    {0x53, "microSPARC IIep"},
    {0x54, "UltraSPARC"},
    {0x55, "UltraSPARC II"},
    {0x56, "UltraSPARC IIi"},
    {0x57, "UltraSPARC III"},
    {0x58, "UltraSPARC IIIi"},
    {0x60, "68040 Family"},
    {0x61, "68xxx"},
    {0x62, "68000"},
    {0x63, "68010"},
    {0x64, "68020"},
    {0x65, "68030"},
    {0x66, "AMD Athlon X4 Quad-Core Processor Family"},
    {0x67, "AMD Opteron X1000 Series Processor"},
    {0x68, "AMD Opteron X2000 Series APU"},
    {0x69, "AMD Opteron A-Series Processor"},
    {0x6A, "AMD Opteron X3000 Series APU"},
    {0x6B, "AMD Zen Processor Family"},
    {0x70, "Hobbit Family"},
    {0x78, "Crusoe TM5000 Family"},
    {0x79, "Crusoe TM3000 Family"},
    {0x7A, "Efficeon TM8000 Family"},
    {0x80, "Weitek"},
    {0x82, "Itanium processor"},
    {0x83, "AMD Athlon 64 Processor Family"},
    {0x84, "AMD Opteron Processor Family"},
    {0x85, "AMD Sempron Processor Family"},
    {0x86, "AMD Turion 64 Mobile Technology"},
    {0x87, "Dual-Core AMD Opteron Processor"},
    {0x88, "AMD Athlon 64 X2 Dual-Core Processor"},
    {0x89, "AMD Turion 64 X2 Mobile Technology"},
    {0x8A, "Quad-Core AMD Opteron Processor"},
    {0x8B, "Third-Generation AMD Opteron"},
    {0x8C, "AMD Phenom FX Quad-Core Processor"},
    {0x8D, "AMD Phenom X4 Quad-Core Processor"},
    {0x8E, "AMD Phenom X2 Dual-Core Processor"},
    {0x8F, "AMD Athlon X2 Dual-Core Processor"},
    {0x90, "PA-RISC Family"},
    {0x91, "PA-RISC 8500"},
    {0x92, "PA-RISC 8000"},
    {0x93, "PA-RISC 7300LC"},
    {0x94, "PA-RISC 7200"},
    {0x95, "PA-RISC 7100LC"},
    {0x96, "PA-RISC 7100"},
    {0xA0, "V30 Family"},
    {0xA1, "Quad-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor 3200 Series"},
    {0xA2, "Dual-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor 3000 Series"},
    {0xA3, "Quad-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor 5300 Series"},
    {0xA4, "Dual-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor 5100 Series"},
    {0xA5, "Dual-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor 5000 Series"},
    {0xA6, "Dual-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor LV"},
    {0xA7, "Dual-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor ULV"},
    {0xA8, "Dual-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor"},
    {0xA9, "Quad-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor"},
    {0xAA, "Quad-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor"},
    {0xAB, "Dual-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor"},
    {0xAC, "Dual-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor"},
    {0xAD, "Quad-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor"},
    {0xAE, "Quad-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor"},
    {0xAF, "Multi-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor"},
    {0xB0, "Pentium" REG_SIGN " III Xeon processor"},
    {0xB1, "Pentium" REG_SIGN " III Processor with Intel"},
    {0xB2, "Pentium" REG_SIGN " 4 Processor"},
    {0xB3, "Intel" REG_SIGN " Xeon" REG_SIGN " processor"},
    {0xB4, "AS400 Family"},
    {0xB5, "Intel" REG_SIGN " Xeon processor MP"},
    {0xB6, "AMD Athlon XP Processor Family"},
    {0xB7, "AMD Athlon MP Processor Family"},
    {0xB8, "Intel" REG_SIGN " Itanium" REG_SIGN " 2 processor"},
    {0xB9, "Intel" REG_SIGN " Pentium" REG_SIGN " M processor"},
    {0xBA, "Intel" REG_SIGN " Celeron" REG_SIGN " D processor"},
    {0xBB, "Intel" REG_SIGN " Pentium" REG_SIGN " D processor"},
    {0xBC, "Intel" REG_SIGN " Pentium" REG_SIGN " Processor Extreme"},
    {0xBD, "Intel" REG_SIGN " Core Solo Processor"},
    {0xBE, "Reserved"},
    {0xBF, "Intel" REG_SIGN " Core 2 Duo Processor"},
    {0xC0, "Intel" REG_SIGN " Core 2 Solo processor"},
    {0xC1, "Intel" REG_SIGN " Core 2 Extreme processor"},
    {0xC2, "Intel" REG_SIGN " Core 2 Quad processor"},
    {0xC3, "Intel" REG_SIGN " Core 2 Extreme mobile"},
    {0xC4, "Intel" REG_SIGN " Core 2 Duo mobile processor"},
    {0xC5, "Intel" REG_SIGN " Core 2 Solo mobile processor"},
    {0xC6, "Intel" REG_SIGN " Core i7 processor"},
    {0xC7, "Dual-Core Intel" REG_SIGN " Celeron" REG_SIGN " processor"},
    {0xC8, "IBM390 Family"},
    {0xC9, "G4"},
    {0xCA, "G5"},
    {0xCB, "ESA/390 G6"},
    {0xCC, "z/Architectur base"},
    {0xCD, "Intel" REG_SIGN " Core i5 processor"},
    {0xCE, "Intel" REG_SIGN " Core i3 processor"},
    {0xCF, "Intel" REG_SIGN " Core i9 processor"},
    {0xD2, "VIA C7-M Processor Family"},
    {0xD3, "VIA C7-D Processor Family"},
    {0xD4, "VIA C7 Processor Family"},
    {0xD5, "VIA Eden Processor Family"},
    {0xD6, "Multi-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor"},
    {0xD7, "Dual-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor 3xxx Series"},
    {0xD8, "Quad-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor 3xxx Series"},
    {0xD9, "VIA Nano Processor Family"},
    {0xDA, "Dual-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor 5xxx Series"},
    {0xDB, "Quad-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor 5xxx Series"},
    {0xDD, "Dual-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor 7xxx Series"},
    {0xDE, "Quad-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor 7xxx Series"},
    {0xDF, "Multi-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor 7xxx Series"},
    {0xE0, "Multi-Core Intel" REG_SIGN " Xeon" REG_SIGN " processor 3400 Series"},
    {0xE4, "AMD Opteron 3000 Series Processor"},
    {0xE5, "AMD Sempron II Processor"},
    {0xE6, "Embedded AMD Opteron Quad-Core Processor Family"},
    {0xE7, "AMD Phenom Triple-Core Processor Family"},
    {0xE8, "AMD Turion Ultra Dual-Core Mobile Processor Family"},
    {0xE9, "AMD Turion Dual-Core Mobile Processor Family"},
    {0xEA, "AMD Athlon Dual-Core Processor Family"},
    {0xEB, "AMD Sempron SI Processor Family"},
    {0xEC, "AMD Phenom II Processor Family"},
    {0xED, "AMD Athlon II Processor Family"},
    {0xEE, "Six-Core AMD Opteron Processor Family"},
    {0xEF, "AMD Sempron M Processor Family"},
    {0xFA, "i860"},
    {0xFB, "i960"},
    {0xFE, "Indicator to obtain the processor family from the Processor"},
    {0xFF, "Reserved"},
};
// The check covers codes, not texts: several codes share one text, such as 0xA8, 0xAB and 0xAC,
// and those rows must not be merged. The gaps, such as 0x16 and 0x17, are meant to reach the
// fallback of ProcessorFamilyStr().
static_assert(IsSortedTable(kProcessorFamilies));

// Processor Family 2 (28h) from 00FFh on; the fallback depends on the range (see below).
constexpr CodeText kProcessorFamilies2[] = {
    {0x00FF, "Unknown"},
    {0x0100, "ARMv7"},
    {0x0101, "ARMv8"},
    {0x0104, "SH-3"},
    {0x0105, "SH-4"},
    {0x0118, "ARM"},
    {0x0119, "StrongARM"},
    {0x012C, "6x86"},
    {0x012D, "MediaGX"},
    {0x012E, "MII"},
    {0x0140, "WinChip"},
    {0x015E, "DSP"},
    {0x01F4, "Video Processor"},
    {0x0200, "RISC-V RV32"},
    {0x0201, "RISC-V RV64"},
    {0x0202, "RISC-V RV128"},
    {0xFFFE, "Reserved"},
    {0xFFFF, "Reserved"},
};
// The codes here need all 16 bits and are far apart, from 0x0202 straight to 0xFFFE, so the search
// by code keeps the table at a few rows where an array indexed by code would need tens of
// thousands.
static_assert(IsSortedTable(kProcessorFamilies2));

// The lowest value of the word at 28h that is looked up in kProcessorFamilies2, and also that
// table's first code. Both have to move together: a lower limit would send values to a table with
// no rows for them.
constexpr uint16_t kFamilyInSecondField = 0x00FF;

// The codes run without a gap from 0x00 to 0x50, so a code above 0x50 is the one case that reaches
// the fallback. New sockets go at the end.
constexpr CodeText kProcessorUpgrades[] = {
    {0x00, "Unknown"},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Daughter Board"},
    {0x04, "ZIF Socket"},
    {0x05, "Replaceable Piggy Back"},
    {0x06, "None"},
    {0x07, "LIF Socket"},
    {0x08, "Slot 1"},
    {0x09, "Slot 2"},
    {0x0A, "370-pin socket"},
    {0x0B, "Slot A"},
    {0x0C, "Slot M"},
    {0x0D, "Socket 423"},
    {0x0E, "Socket A (Socket 462)"},
    {0x0F, "Socket 478"},
    {0x10, "Socket 754"},
    {0x11, "Socket 940"},
    {0x12, "Socket 939"},
    {0x13, "Socket mPGA604"},
    {0x14, "Socket LGA771"},
    {0x15, "Socket LGA775"},
    {0x16, "Socket S1"},
    {0x17, "Socket AM2"},
    {0x18, "Socket F (1207)"},
    {0x19, "Socket LGA1366"},
    {0x1A, "Socket G34"},
    {0x1B, "Socket AM3"},
    {0x1C, "Socket C32"},
    {0x1D, "Socket LGA1156"},
    {0x1E, "Socket LGA1567"},
    {0x1F, "Socket PGA988A"},
    {0x20, "Socket BGA1288"},
    {0x21, "Socket rPGA988B"},
    {0x22, "Socket BGA1023"},
    {0x23, "Socket BGA1224"},
    {0x24, "Socket BGA1155"},
    {0x25, "Socket LGA1356"},
    {0x26, "Socket LGA2011"},
    {0x27, "Socket FS1"},
    {0x28, "Socket FS2"},
    {0x29, "Socket FM1"},
    {0x2A, "Socket FM2"},
    {0x2B, "Socket LGA2011-3"},
    {0x2C, "Socket LGA1356-3"},
    {0x2D, "Socket LGA1150"},
    {0x2E, "Socket BGA1168"},
    {0x2F, "Socket BGA1234"},
    {0x30, "Socket BGA1364"},
    {0x31, "Socket AM4"},
    {0x32, "Socket LGA1151"},
    {0x33, "Socket BGA1356"},
    {0x34, "Socket BGA1440"},
    {0x35, "Socket BGA1515"},
    {0x36, "Socket LGA3647-1"},
    {0x37, "Socket SP3"},
    {0x38, "Socket SP3r2"},
    {0x39, "Socket LGA2066"},
    {0x3A, "Socket BGA1392"},
    {0x3B, "Socket BGA1510"},
    {0x3C, "Socket BGA1528"},
    {0x3D, "Socket LGA4189"},
    {0x3E, "Socket LGA1200"},
    {0x3F, "Socket LGA4677"},
    {0x40, "Socket LGA1700"},
    {0x41, "Socket BGA1744"},
    {0x42, "Socket BGA1781"},
    {0x43, "Socket BGA1211"},
    {0x44, "Socket BGA2422"},
    {0x45, "Socket LGA1211"},
    {0x46, "Socket LGA2422"},
    {0x47, "Socket LGA5773"},
    {0x48, "Socket BGA5773"},
    {0x49, "Socket AM5"},
    {0x4A, "Socket SP5"},
    {0x4B, "Socket SP6"},
    {0x4C, "Socket BGA883"},
    {0x4D, "Socket BGA1190"},
    {0x4E, "Socket BGA4129"},
    {0x4F, "Socket LGA4710"},
    {0x50, "Socket LGA7529"},
};
static_assert(IsSortedTable(kProcessorUpgrades));

// The number of ways does not grow with the code: 0x08 is 16-way, 0x09 is 12-way and 0x0E is
// 20-way. The text therefore cannot be worked out from the code, and rows must stay in code order,
// not in order of ways.
constexpr CodeText kAssociativities[] = {
    {0x00, "Unknown"},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Direct Mapped"},
    {0x04, "2-way Set-Associative"},
    {0x05, "4-way Set-Associative"},
    {0x06, "Fully Associative"},
    {0x07, "8-way Set-Associative"},
    {0x08, "16-way Set-Associative"},
    {0x09, "12-way Set-Associative"},
    {0x0A, "24-way Set-Associative"},
    {0x0B, "32-way Set-Associative"},
    {0x0C, "48-way Set-Associative"},
    {0x0D, "64-way Set-Associative"},
    {0x0E, "20-way Set-Associative"},
};
static_assert(IsSortedTable(kAssociativities));

// Size word: bit 15 chooses 64 KB granularity, bits 14..0 count the units.
uint64_t CacheSizeInKB(uint16_t word) {
  // Held in 64 bits so that the product below is computed in 64 bits, as the return type expects.
  const uint64_t unit = IsBitSet(word, 15) ? 64 : 1;
  // The granularity bit is cleared first, or it would count as 32768 more units. 8010h is 16 units
  // of 64 KB, that is 1024 KB; 0200h is 512 units of 1 KB, that is 512 KB.
  return ChangeBit(word, 15, false) * unit;
}

// Size DWORD: bit 31 chooses 64 KB granularity, bits 30..0 count the units.
std::optional<uint64_t> CacheSize2InKB(const TRawStructure& raw, size_t offset) {
  // Older, shorter structures end before this field. No value tells the caller so, whereas 0 would
  // read as a cache of size zero.
  if (!raw.Has(offset, 4)) return std::nullopt;
  const uint32_t dword = raw.Dword(offset);
  // The 64-bit unit is needed here: the largest count, 7FFFFFFFh, times 64 is about 137 billion
  // KB, far more than 32 bits hold.
  const uint64_t unit = IsBitSet(dword, 31) ? 64 : 1;
  // 80000400h is 1024 units of 64 KB, that is 65536 KB or 64 MB. Without clearing bit 31 the count
  // would be over two billion units too high.
  return ChangeBit(dword, 31, false) * unit;
}

// A size WORD of FFFFh says the size is too large for it and stands in the DWORD.
constexpr uint16_t kCacheSizeInSecondField = 0xFFFF;

// Result in KB. The WORD is the first choice and the DWORD is consulted just for the marker value,
// so a structure with both fields still answers from the WORD when the size fits there.
uint64_t CacheSize(const TRawStructure& raw, size_t offset, size_t offset2) {
  const uint16_t word = raw.Word(offset);
  if (word == kCacheSizeInSecondField)
    if (const auto size2 = CacheSize2InKB(raw, offset2)) return *size2;
  // Reached for an ordinary WORD, and also for FFFFh when the structure has no DWORD. In that case
  // the marker is decoded like any other word: 7FFFh units of 64 KB, which is 2097088 KB, the most
  // a WORD can express.
  return CacheSizeInKB(word);
}

// A count BYTE of FFh says the count stands in the WORD of SMBIOS 3.0.
constexpr uint8_t kCountInSecondField = 0xFF;

// Shared by the three counts of a processor, each a BYTE with a WORD partner elsewhere in the
// structure. A byte of 40h gives 64; FFh with 0180h in the partner gives 384.
uint32_t ProcessorCount(const TRawStructure& raw, size_t offset, size_t offset2) {
  const uint8_t byte = raw.Byte(offset);
  // Both conditions matter. Without the length test a structure older than the WORD would be read
  // past its fields; with it, such a structure keeps the byte's own value, 255.
  if (byte == kCountInSecondField && raw.Has(offset2, 2)) return raw.Word(offset2);
  return byte;
}

// Turns a bit mask into a set, so several types can be present at once, and a word with none of
// the tested bits includes nothing.
TCacheSRAMTypes SRAMTypes(uint16_t word) {
  TCacheSRAMTypes set;
  // The enumerators serve as bit numbers, so their order and values from SROther to SRAsynchronous
  // must match the bits of the word. Reordering the enum would change the decoding without a
  // compile error. Bits above SRAsynchronous are ignored.
  for (int n = SROther; n <= SRAsynchronous; ++n)
    if (IsBitSet(word, n)) set.Include(static_cast<TCacheSRAMType>(n));
  return set;
}

}  // namespace

std::string TProcessorInformation::ProcessorTypeStr() const {
  return LookupText(kProcessorTypes, RAWProcessorInformation.Byte(0x05), "Unknown");
}

// Two fields can hold the family: the byte at 06h and the wider word at 28h. The word is read
// first and its value decides which field, which table and which fallback text are used.
std::string TProcessorInformation::ProcessorFamilyStr() const {
  const uint16_t family2 = RAWProcessorInformation.Word(0x28);
  // Below 00FFh the word itself is not decoded; it just sends the lookup to the byte. A word of
  // 00C6h with a byte of C6h gives the Core i7 text from the byte. An unlisted byte, such as 16h,
  // gives the fallback.
  if (family2 < kFamilyInSecondField)
    return LookupText(kProcessorFamilies, RAWProcessorInformation.Byte(0x06),
                      "Available for assignment");
  // Chosen before the lookup but used only when no row matches. 0102h has no row and lies below
  // 0200h, so it gets the longer text; 0203h, also without a row, gets the shorter one. A listed
  // code such as 0101h, "ARMv8", is not affected.
  const char* fallback =
      family2 <= 0x01FF ? "These values are available for assignment" : "Available for assignment";
  return LookupText(kProcessorFamilies2, family2, fallback);
}

// Result in volts, with 0.0 standing for a byte that names no voltage. The byte has two forms,
// told apart by bit 7: a number in tenths of a volt, or flags for fixed voltages.
double TProcessorInformation::GetProcessorVoltaje() const {
  const uint8_t voltage = RAWProcessorInformation.Byte(0x11);
  // This test must precede the flags, since the number uses the same low bits. 8Dh is 13 tenths,
  // so 1.3 V, yet its bit 0 is set and would otherwise read as 5 V. Dividing by 10.0 and not 10
  // keeps the fraction.
  if (IsBitSet(voltage, 7)) return ChangeBit(voltage, 7, false) / 10.0;
  // From here on the low bits are flags, and more than one may be set. The first match wins, from
  // the highest voltage down: 06h has bits 1 and 2 set and gives 3.3, not 2.9.
  if (IsBitSet(voltage, 0)) return 5.0;
  if (IsBitSet(voltage, 1)) return 3.3;
  if (IsBitSet(voltage, 2)) return 2.9;
  return 0.0;
}

std::string TProcessorInformation::ProcessorUpgradeStr() const {
  return LookupText(kProcessorUpgrades, RAWProcessorInformation.Byte(0x19), "Unknown");
}

// Looks at bit 6 of the status byte alone: 41h is a populated socket, 01h an empty one. The
// remaining bits have no effect on the result.
bool TProcessorInformation::SocketPopulated() const {
  return IsBitSet(RAWProcessorInformation.Byte(0x18), 6);
}

bool TProcessorInformation::ProcessorUsable() const {
  const uint32_t cpuStatus = ExtractBits(RAWProcessorInformation.Byte(0x18), 2, 0);
  return SocketPopulated() && cpuStatus != 2 && cpuStatus != 3;
}

// The BYTE fields at 23h, 24h and 25h pair with the WORD fields at 2Ah, 2Ch and 2Eh. The bytes are
// one apart but the words two, so a pair cannot be found by adding one fixed distance.
uint32_t TProcessorInformation::CoreCount() const {
  return ProcessorCount(RAWProcessorInformation, 0x23, 0x2A);
}

// Falls back on its own: the byte at 24h decides, whatever form CoreCount() takes. A processor
// with 300 cores of which 200 are enabled uses the WORD for the first count and the byte for the
// second.
uint32_t TProcessorInformation::CoreEnabled() const {
  return ProcessorCount(RAWProcessorInformation, 0x24, 0x2C);
}

uint32_t TProcessorInformation::ThreadCount() const {
  return ProcessorCount(RAWProcessorInformation, 0x25, 0x2E);
}

namespace {
std::optional<uint16_t> SpeedMHz(const TRawStructure& raw, size_t offset) {
  if (!raw.Has(offset, 2) || raw.Word(offset) == 0) return std::nullopt;
  return raw.Word(offset);
}
}  // namespace

std::optional<uint16_t> TProcessorInformation::MaxSpeedMHz() const {
  return SpeedMHz(RAWProcessorInformation, 0x14);
}

std::optional<uint16_t> TProcessorInformation::CurrentSpeedMHz() const {
  return SpeedMHz(RAWProcessorInformation, 0x16);
}

std::optional<bool> TProcessorInformation::Is64BitCapable() const {
  if (!RAWProcessorInformation.Has(0x26, 2)) return std::nullopt;
  const uint16_t characteristics = RAWProcessorInformation.Word(0x26);
  if (IsBitSet(characteristics, 2)) return true;
  if (IsBitSet(characteristics, 1)) return std::nullopt;  // Unknown, and not claimed
  return false;
}

// In KB, with the choice between the old and the new field already made, so callers need not look
// at MaximumCacheSize2() as well. A WORD of 0400h gives 1024 KB.
uint64_t TCacheInformation::GetMaximumCacheSize() const {
  return CacheSize(RAWCacheInformation, 0x07, 0x13);
}

// Same rules as the maximum size, but with its own pair of fields. Each pair is judged by itself,
// so the maximum may come from the DWORD while the installed size still comes from the WORD.
uint64_t TCacheInformation::GetInstalledCacheSize() const {
  return CacheSize(RAWCacheInformation, 0x09, 0x17);
}

// The DWORD as stored, in KB, whether or not the WORD points to it. No value means that the
// structure ends before the field; a stored 0 is returned as 0.
std::optional<uint64_t> TCacheInformation::MaximumCacheSize2() const {
  return CacheSize2InKB(RAWCacheInformation, 0x13);
}

std::optional<uint64_t> TCacheInformation::InstalledCacheSize2() const {
  return CacheSize2InKB(RAWCacheInformation, 0x17);
}

// The supported types and the current ones use the same bit layout in two neighbouring words, 0Bh
// and 0Dh, so one helper decodes both.
TCacheSRAMTypes TCacheInformation::GetSupportedSRAMType() const {
  return SRAMTypes(RAWCacheInformation.Word(0x0B));
}

TCacheSRAMTypes TCacheInformation::GetCurrentSRAMType() const {
  return SRAMTypes(RAWCacheInformation.Word(0x0D));
}

TErrorCorrectionType TCacheInformation::GetErrorCorrectionType() const {
  const uint8_t code = RAWCacheInformation.Byte(0x10);
  // The cast relies on the enumerators having the values of the stored codes, with ECMulti_bitECC
  // the highest. The code is unsigned, so an upper limit is enough. A type added to the enum after
  // it stays ECUnknown until this limit is raised.
  return code <= ECMulti_bitECC ? static_cast<TErrorCorrectionType>(code) : ECUnknown;
}

TSystemCacheType TCacheInformation::GetSystemCacheType() const {
  const uint8_t code = RAWCacheInformation.Byte(0x11);
  // The same pattern as for error correction: codes up to SCUnified are cast, and a higher one
  // becomes SCUnknown, so callers do not receive a value without a name from above that limit.
  return code <= SCUnified ? static_cast<TSystemCacheType>(code) : SCUnknown;
}

// The byte directly after the cache type at 11h, and the last one before the size DWORD at 13h.
// For example, 07h gives "8-way Set-Associative", while 0Fh lies past the table's end and gives
// the fallback.
std::string TCacheInformation::AssociativityStr() const {
  return LookupText(kAssociativities, RAWCacheInformation.Byte(0x12), "Unknown");
}

}  // namespace brask::smbios
