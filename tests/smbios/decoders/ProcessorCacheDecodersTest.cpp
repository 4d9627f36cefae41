/*
 * Checks how processor and cache structures are decoded, from single codes up to the cache totals
 * of whole firmware dumps. The case tests write the raw value at its offset in a one-structure
 * table, read it back through the getter and compare. Where two neighbouring words have the same
 * layout, the other one gets a different value, so a getter that reads the wrong word fails.
 * Several tests shorten the structure instead, to show that bytes past its length are not taken
 * for fields.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "OneStructure.h"
#include "smbios/uSmbiosReader.h"
#include "support/Fixtures.h"

namespace brask::test {
namespace {

constexpr uint8_t kProcessor = 4;
constexpr uint8_t kCache = 7;
constexpr uint8_t kProcessorLength = 0x2A;  // SMBIOS 2.6: ends after Processor Family 2
constexpr uint8_t kCacheLength = 0x13;      // SMBIOS 2.1: ends after Associativity

struct FamilyCase {
  const char* what;
  uint8_t length;
  uint8_t family;
  // Written at 28h in each case, also when `length` ends the structure before it.
  uint16_t family2;
  // A hex escape in a literal runs on as long as hex digits follow, so the character after \xAE
  // must not be one; in these texts it is a space.
  std::string expected;
};

// A small word leaves the choice to the byte: DCh with word 0001h is looked up as DCh. From 00FFh
// on the word wins: with byte 0Bh, a Pentium, it still gives Unknown. The fallback text depends on
// the range too: 0110h and 01FFh share one wording, 0203h and FFFDh another, and FFFEh and FFFFh
// are reserved.
TEST(ProcessorFamily, ByteBelowFamily2IndicatorWordFromIt) {
  const FamilyCase cases[] = {
      {"byte list, registered signs as byte AEh", kProcessorLength, 0x0B, 0x0000,
       "Intel\xAE Pentium\xAE processor"},
      {"indicator in both fields", kProcessorLength, 0xFE, 0x00FE,
       "Indicator to obtain the processor family from the Processor"},
      {"codes sharing one text", kProcessorLength, 0xAC, 0x0000,
       "Dual-Core Intel\xAE Xeon\xAE processor"},
      {"unassigned byte", kProcessorLength, 0x16, 0x0000, "Available for assignment"},
      {"unassigned byte between listed ones", kProcessorLength, 0xDC, 0x0001,
       "Available for assignment"},
      // Each run of bytes named after the first table: the code before it, its first and last
      // code, and the first code past it.
      {"last byte of the first table before a run", kProcessorLength, 0x2B, 0x0000,
       "Intel\xAE Atom processor"},
      {"first byte of the run", kProcessorLength, 0x2C, 0x0000, "Intel\xAE Core M processor"},
      {"last byte of the run", kProcessorLength, 0x2F, 0x0000, "Intel\xAE Core m7 processor"},
      {"single byte between old ones", kProcessorLength, 0x3F, 0x0000, "AMD FX Series Processor"},
      {"last byte of the run after the G-Series", kProcessorLength, 0x4F, 0x0000,
       "AMD FirePro Series Processor"},
      {"Zen, as firmware writes it in both fields", kProcessorLength, 0x6B, 0x006B,
       "AMD Zen Processor Family"},
      {"first byte past Zen", kProcessorLength, 0x6C, 0x0000, "Available for assignment"},
      {"Core i9", kProcessorLength, 0xCF, 0x0000, "Intel\xAE Core i9 processor"},
      {"first byte past Core i9", kProcessorLength, 0xD0, 0x0000, "Available for assignment"},
      {"byte before the Opteron 3000 run", kProcessorLength, 0xE3, 0x0000,
       "Available for assignment"},
      {"last byte of that run", kProcessorLength, 0xE5, 0x0000, "AMD Sempron II Processor"},
      {"BEh is reserved like FFh", kProcessorLength, 0xBE, 0x0000, "Reserved"},
      {"00FFh decides whatever the byte holds", kProcessorLength, 0x0B, 0x00FF, "Unknown"},
      {"word list", kProcessorLength, 0xFE, 0x0118, "ARM"},
      {"first word named after the first table", kProcessorLength, 0xFE, 0x0100, "ARMv7"},
      {"ARMv8", kProcessorLength, 0xFE, 0x0101, "ARMv8"},
      {"unassigned word up to 01FFh", kProcessorLength, 0xFE, 0x0110,
       "These values are available for assignment"},
      {"last word of the first table", kProcessorLength, 0xFE, 0x01F4, "Video Processor"},
      {"last word of that range", kProcessorLength, 0xFE, 0x01FF,
       "These values are available for assignment"},
      {"first word after it", kProcessorLength, 0xFE, 0x0200, "RISC-V RV32"},
      {"highest named word", kProcessorLength, 0xFE, 0x0202, "RISC-V RV128"},
      {"first word past it", kProcessorLength, 0xFE, 0x0203, "Available for assignment"},
      {"last assignable word", kProcessorLength, 0xFE, 0xFFFD, "Available for assignment"},
      {"reserved words", kProcessorLength, 0xFE, 0xFFFE, "Reserved"},
      {"reserved words", kProcessorLength, 0xFE, 0xFFFF, "Reserved"},
      // An SMBIOS 2.5 structure ends before Processor Family 2: the word reads as 0, so the byte
      // decides even though bytes 28h..29h of the table hold something else.
      {"structure without Processor Family 2", 0x28, 0xC6, 0x0118, "Intel\xAE Core i7 processor"},
  };
  for (const FamilyCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto reader = ReaderWith(
        Structure(kProcessor, c.length, 0x0400).Byte(0x06, c.family).Word(0x28, c.family2));
    // ASSERT leaves the test when the processor is not found, before [0] would index an empty
    // list.
    ASSERT_EQ(reader->ProcessorInfo().size(), 1u);
    EXPECT_EQ(reader->ProcessorInfo()[0].ProcessorFamilyStr(), c.expected);
  }
}

struct VoltageCase {
  uint8_t code;
  double volts;
};

// With bit 7 set, the low seven bits are tenths of a volt: 8Ch leaves 0Ch = 12, so 1.2 V. With it
// clear, bits 0, 1 and 2 stand for 5.0, 3.3 and 2.9 V and the lowest set bit decides: 06h has bits
// 1 and 2, so 3.3 V. No usable bit gives 0.0.
TEST(ProcessorVoltage, TenthsOrFirstLegacyBit) {
  const VoltageCase cases[] = {
      {0x8C, 1.2}, {0xFF, 12.7}, {0x80, 0.0}, {0x81, 0.1},  // bit 7: tenths, bit 0 not a flag
      {0x03, 5.0}, {0x06, 3.3},  {0x04, 2.9}, {0x07, 5.0},  // first set bit of 0, 1, 2 wins
      {0x08, 0.0}, {0x78, 0.0},  {0x00, 0.0},               // bits 3..6 alone mean nothing
  };
  for (const VoltageCase& c : cases) {
    SCOPED_TRACE(c.code);
    auto reader = ReaderWith(Structure(kProcessor, kProcessorLength, 0x0400).Byte(0x11, c.code));
    // Tenths such as 1.2 have no exact binary form, and 12 / 10.0 need not equal 12 * 0.1 to the
    // last bit. EXPECT_DOUBLE_EQ allows a few units in the last place, so the test does not depend
    // on how the getter scales.
    EXPECT_DOUBLE_EQ(reader->ProcessorInfo()[0].GetProcessorVoltaje(), c.volts);
  }
}

struct CodeCase {
  uint8_t code;
  const char* expected;
};

// The type lies at 05h and the upgrade at 19h. Both have to give Unknown just past their highest
// named code, 06h and 50h, and at FFh, where an unchecked index would leave the table.
TEST(ProcessorTexts, TypeAndUpgradeFallbacks) {
  const CodeCase types[] = {
      {0x00, "Unknown"},         {0x02, "Unknown"}, {0x03, "Central Processor"},
      {0x06, "Video Processor"}, {0x07, "Unknown"}, {0xFF, "Unknown"},
  };
  for (const CodeCase& c : types) {
    SCOPED_TRACE(c.code);
    auto reader = ReaderWith(Structure(kProcessor, kProcessorLength, 0x0400).Byte(0x05, c.code));
    EXPECT_EQ(reader->ProcessorInfo()[0].ProcessorTypeStr(), c.expected);
  }
  const CodeCase upgrades[] = {
      {0x0E, "Socket A (Socket 462)"},
      {0x2A, "Socket FM2"},        // last code of the first table
      {0x2B, "Socket LGA2011-3"},  // first code named after it
      {0x31, "Socket AM4"},
      {0x38, "Socket SP3r2"},
      {0x3E, "Socket LGA1200"},
      {0x40, "Socket LGA1700"},
      {0x49, "Socket AM5"},
      {0x50, "Socket LGA7529"},  // highest code named
      {0x51, "Unknown"},         // first code past it
      {0xFF, "Unknown"},
  };
  for (const CodeCase& c : upgrades) {
    SCOPED_TRACE(c.code);
    auto reader = ReaderWith(Structure(kProcessor, kProcessorLength, 0x0400).Byte(0x19, c.code));
    EXPECT_EQ(reader->ProcessorInfo()[0].ProcessorUpgradeStr(), c.expected);
  }
}

struct CacheSizeCase {
  uint16_t word;
  uint64_t kilobytes;
};

// Bit 15 selects the unit and the low 15 bits are the count: 0200h is 512 KB, while 8004h is 4 x
// 64 = 256 KB. 8000h has the unit bit but a count of zero, so the size is 0. The same cases go
// through the maximum size at 07h and the installed size at 09h.
TEST(CacheSize, GranularityBitSelects64KBUnits) {
  const CacheSizeCase cases[] = {
      {0x0000, 0},   {0x0200, 512},        {0x7FFF, 32767}, {0x8000, 0},
      {0x8004, 256}, {0xFFFF, 32767 * 64},  // a structure of SMBIOS 2.1 has no size 2 to hand over
                                            // to
  };
  for (const CacheSizeCase& c : cases) {
    SCOPED_TRACE(c.word);
    // The other size word holds a different value, so a swapped offset shows.
    auto maximum =
        ReaderWith(Structure(kCache, kCacheLength, 0x0700).Word(0x07, c.word).Word(0x09, 0x0001));
    EXPECT_EQ(maximum->CacheInfo()[0].GetMaximumCacheSize(), c.kilobytes);
    auto installed =
        ReaderWith(Structure(kCache, kCacheLength, 0x0700).Word(0x07, 0x0001).Word(0x09, c.word));
    EXPECT_EQ(installed->CacheInfo()[0].GetInstalledCacheSize(), c.kilobytes);
  }
}

struct SRAMCase {
  uint16_t word;
  smbios::TCacheSRAMTypes expected;
  // Compared apart from the members, because it pins down which bit each member occupies in the
  // set: bit 0 for SROther up to bit 6 for SRAsynchronous.
  uint8_t bits;  // the set's byte
};

// Bit n of the word becomes the set's member n: 0022h has bits 1 and 5, so SRUnknown and
// SRSynchronous. Higher bits must be masked off, as in 0101h, where bit 8 is dropped and SROther
// is left.
TEST(CacheSRAMType, BitsZeroToSixBecomeMembers) {
  const SRAMCase cases[] = {
      {0x0022, {smbios::SRUnknown, smbios::SRSynchronous}, 0x22},
      {0xFF80, {}, 0x00},  // bits 7..15 only: empty set
      {0x007F,
       {smbios::SROther, smbios::SRUnknown, smbios::SRNon_Burst, smbios::SRBurst,
        smbios::SRPipelineBurst, smbios::SRSynchronous, smbios::SRAsynchronous},
       0x7F},
      {0x0101, {smbios::SROther}, 0x01},
  };
  for (const SRAMCase& c : cases) {
    SCOPED_TRACE(c.word);
    // The other word holds 0008h, which is SRBurst alone. No case expects that set, so a getter
    // reading the wrong offset cannot pass by chance.
    auto supported =
        ReaderWith(Structure(kCache, kCacheLength, 0x0700).Word(0x0B, c.word).Word(0x0D, 0x0008));
    EXPECT_EQ(supported->CacheInfo()[0].GetSupportedSRAMType(), c.expected);
    EXPECT_EQ(supported->CacheInfo()[0].GetSupportedSRAMType().Bits(), c.bits);
    auto current =
        ReaderWith(Structure(kCache, kCacheLength, 0x0700).Word(0x0B, 0x0008).Word(0x0D, c.word));
    EXPECT_EQ(current->CacheInfo()[0].GetCurrentSRAMType(), c.expected);
  }
}

// Zero maps to the Filler member, not to Unknown. Codes above the highest enumerator must be
// turned into Unknown: a plain cast of 07h or FFh would give a value that no enumerator names and
// that a switch over the members would miss. The limits differ, 06h for error correction and 05h
// for the system cache type.
TEST(CacheTypes, CodesBeyondTheEnumerationAreUnknown) {
  const struct {
    uint8_t code;
    smbios::TErrorCorrectionType expected;
  } corrections[] = {{0x00, smbios::ECFiller},
                     {0x05, smbios::ECSingle_bitECC},
                     {0x06, smbios::ECMulti_bitECC},
                     {0x07, smbios::ECUnknown},
                     {0xFF, smbios::ECUnknown}};
  for (const auto& c : corrections) {
    SCOPED_TRACE(c.code);
    auto reader = ReaderWith(Structure(kCache, kCacheLength, 0x0700).Byte(0x10, c.code));
    EXPECT_EQ(reader->CacheInfo()[0].GetErrorCorrectionType(), c.expected);
  }
  const struct {
    uint8_t code;
    smbios::TSystemCacheType expected;
  } systemTypes[] = {{0x00, smbios::SCFiller},
                     {0x05, smbios::SCUnified},
                     {0x06, smbios::SCUnknown},
                     {0xFF, smbios::SCUnknown}};
  for (const auto& c : systemTypes) {
    SCOPED_TRACE(c.code);
    auto reader = ReaderWith(Structure(kCache, kCacheLength, 0x0700).Byte(0x11, c.code));
    EXPECT_EQ(reader->CacheInfo()[0].GetSystemCacheType(), c.expected);
  }
}

// If the length were ignored, byte 10h would give ECSingle_bitECC. Read as zero, the fields give
// the same results as code 00h: the two Filler members and the Unknown text.
TEST(CacheTypes, FieldsOfLaterVersionsReadAsZero) {
  // An SMBIOS 2.0 cache structure ends at 0Fh; the bytes after it are not its fields.
  auto reader = ReaderWith(
      Structure(kCache, 0x0F, 0x0700).Byte(0x10, 0x05).Byte(0x11, 0x04).Byte(0x12, 0x07));
  const smbios::TCacheInformation& cache = reader->CacheInfo()[0];
  EXPECT_EQ(cache.GetErrorCorrectionType(), smbios::ECFiller);
  EXPECT_EQ(cache.GetSystemCacheType(), smbios::SCFiller);
  EXPECT_EQ(cache.AssociativityStr(), "Unknown");
}

// The way counts do not follow from the codes, as 09h is 12-way and 0Eh 20-way, so the names have
// to come from a table. 0Fh is the first code past it.
TEST(CacheTexts, Associativity) {
  const CodeCase cases[] = {
      {0x02, "Unknown"},
      {0x06, "Fully Associative"},
      {0x09, "12-way Set-Associative"},
      {0x0E, "20-way Set-Associative"},
      {0x0F, "Unknown"},
      {0xFF, "Unknown"},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.code);
    auto reader = ReaderWith(Structure(kCache, kCacheLength, 0x0700).Byte(0x12, c.code));
    EXPECT_EQ(reader->CacheInfo()[0].AssociativityStr(), c.expected);
  }
}

// Cache sizes per dump, summed over all caches, as dmidecode reports them. VMWare.bin's 24 MB
// caches are given in 64 KB units.
TEST(CacheSizeOnFirmware, SumsMatchDmidecode) {
  BRASK_REQUIRE_FIXTURES();
  // Installed and maximum sizes are listed apart because they can differ. In VMWare.bin the 24 MB
  // caches add to the maximum only: 24576 KB is 384 units of 64 KB, and 128 such caches plus 128
  // of 16 KB make 3147776 KB, against 2048 KB installed.
  const struct {
    const char* file;
    uint64_t installedKB;
    uint64_t maximumKB;
  } dumps[] = {
      {"Asus-UX307LA.bin", 4416, 4416},
      {"Gigabyte-GA-MA74GMT-S2.bin", 1280, 2304},
      {"Lenovo-ThinkPad-T480.bin", 9472, 9472},
      {"SuperMicro-X9DBL.bin", 23040, 23040},
      {"VMWare.bin", 128 * 16, 128 * 16 + 128 * 24576},
  };
  for (const auto& d : dumps) {
    SCOPED_TRACE(d.file);
    smbios::TSmbiosReader reader(Fixture(d.file));
    uint64_t installed = 0;
    uint64_t maximum = 0;
    // Caches of each level are added together without a filter, so a structure that is missed or
    // read twice changes a sum unless its size is 0.
    for (const smbios::TCacheInformation& cache : reader.CacheInfo()) {
      installed += cache.GetInstalledCacheSize();
      maximum += cache.GetMaximumCacheSize();
    }
    EXPECT_EQ(installed, d.installedKB);
    EXPECT_EQ(maximum, d.maximumKB);
  }
}

}  // namespace
}  // namespace brask::test
