/*
 * Checks how memory devices, memory arrays and memory controllers are decoded. Most tests build
 * one structure per case, with the code or size word under test at its offset, and compare what
 * the getter returns. One test reads whole firmware dumps instead and adds up the device sizes,
 * which puts the same size rules to work on complete tables. Lengths matter as much as values
 * here: a field that lies past the structure's end must read as zero even though its bytes are
 * set.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "OneStructure.h"
#include "smbios/uSmbiosReader.h"
#include "support/Fixtures.h"

namespace brask::test {
namespace {

constexpr uint8_t kMemoryDevice = 17;
constexpr uint8_t kMemoryArray = 16;

struct SizeCase {
  const char* what;
  uint8_t length;  // the structure's Length byte
  uint16_t size;
  uint32_t extended;
  // Zero and none are different answers: an empty socket has 0 bytes, while FFFFh gives no size at
  // all. GetSize cannot tell them apart and returns 0 for both.
  std::optional<uint64_t> bytes;  // SizeBytes: none when unknown
  uint32_t megabytes;             // GetSize
};

// Bit 15 of the word selects kilobytes, counted in the low 15 bits; when clear, the word counts
// megabytes. 87FFh is 7FFh = 2047 KB, which GetSize cuts down to 1 MB while SizeBytes keeps it
// exact. FFFFh is unknown, and 7FFFh points to Extended Size, whose bit 31 is masked off:
// 80004000h gives 4000h = 16384 MB.
TEST(MemoryDeviceSize, DecodesUnitsMarkersAndExtendedSize) {
  // 64 bits wide so that the products in the table are too: 8192 MB is already 2 to the 33rd
  // bytes.
  constexpr uint64_t kMB = 1 << 20;
  const SizeCase cases[] = {
      {"empty socket", 0x28, 0x0000, 0, 0, 0},
      {"megabytes", 0x28, 0x2000, 0, 8192 * kMB, 8192},
      {"megabytes, not a bit count", 0x28, 0x0800, 0, 2048 * kMB, 2048},
      {"largest plain size", 0x28, 0x7FFE, 0, 32766 * kMB, 32766},
      {"kilobytes, whole megabyte", 0x28, 0x8400, 0, 1024 * 1024, 1},
      {"kilobytes, below a megabyte", 0x28, 0x8200, 0, 512 * 1024, 0},
      {"kilobytes, rounded down", 0x28, 0x87FF, 0, 0x7FF * 1024, 1},
      {"largest size in kilobytes", 0x28, 0xFFFE, 0, 0x7FFE * 1024, 31},
      {"FFFFh is unknown", 0x28, 0xFFFF, 0x00008000, std::nullopt, 0},
      {"7FFFh defers to Extended Size", 0x28, 0x7FFF, 0x00008000, 32768 * kMB, 32768},
      {"Extended Size without its reserved bit 31", 0x28, 0x7FFF, 0x80004000, 16384 * kMB, 16384},
      {"largest Extended Size", 0x28, 0x7FFF, 0x7FFFFFFF, 0x7FFFFFFF * kMB, 0x7FFFFFFF},
      {"Extended Size ignored below 7FFFh", 0x28, 0x1000, 0x00008000, 4096 * kMB, 4096},
      {"7FFFh before Extended Size existed", 0x1C, 0x7FFF, 0x00008000, 32767 * kMB, 32767},
      {"structure that ends before Size", 0x0C, 0x2000, 0, 0, 0},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Both fields are written in each case, whatever the length. At length 1Ch the structure stops
    // just before Extended Size, so 7FFFh is taken as 32767 MB. At 0Ch it stops just before Size,
    // which then reads as 0: an empty socket, not an unknown size.
    auto reader = ReaderWith(
        Structure(kMemoryDevice, c.length, 0x1100).Word(0x0C, c.size).Dword(0x1C, c.extended));
    ASSERT_EQ(reader->MemoryDeviceInfo().size(), 1u);
    EXPECT_EQ(reader->MemoryDeviceInfo()[0].SizeBytes(), c.bytes);
    EXPECT_EQ(reader->MemoryDeviceInfo()[0].GetSize(), c.megabytes);
  }
}

// Other test files define a CodeCase of their own; the unnamed namespace keeps them apart when
// they are linked together.
struct CodeCase {
  uint8_t code;
  const char* expected;
};

TEST(MemoryDeviceTexts, FormFactorAndMemoryTypeWithFallbacks) {
  const CodeCase formFactors[] = {
      {0x00, "Unknown"}, {0x02, "Unknown"},
      {0x0D, "SODIMM"},  {0x0F, "FB-DIMM"},  // last code of the first table
      {0x10, "Die"},                         // first and highest code named after it
      {0x11, "Unknown"}, {0xFF, "Unknown"},
  };
  for (const CodeCase& c : formFactors) {
    SCOPED_TRACE(c.code);
    auto reader = ReaderWith(Structure(kMemoryDevice, 0x28, 0x1100).Byte(0x0E, c.code));
    EXPECT_EQ(reader->MemoryDeviceInfo()[0].GetFormFactor(), c.expected);
  }
  // 15h..17h are reserved.
  const CodeCase memoryTypes[] = {
      {0x01, "Other"},    {0x14, "DDR2 FB-DIMM"},
      {0x15, "Reserved"}, {0x16, "Reserved"},
      {0x17, "Reserved"}, {0x18, "DDR3"},
      {0x19, "FBD2"},  // last code of the first table
      {0x1A, "DDR4"},  // first code named after it
      {0x1E, "LPDDR4"},   {0x21, "HBM2 (High Bandwidth Memory Generation 2)"},
      {0x22, "DDR5"},     {0x23, "LPDDR5"},
      {0x24, "HBM3"},     // highest code named
      {0x25, "Unknown"},  // first code past it
      {0xFF, "Unknown"},
  };
  for (const CodeCase& c : memoryTypes) {
    SCOPED_TRACE(c.code);
    auto reader = ReaderWith(Structure(kMemoryDevice, 0x28, 0x1100).Byte(0x12, c.code));
    EXPECT_EQ(reader->MemoryDeviceInfo()[0].GetMemoryTypeStr(), c.expected);
  }
}

// Length 0Eh puts Form Factor exactly one byte past the end, so a bounds check that is off by one
// shows. Memory type 18h would read as DDR3 if the length were ignored.
TEST(MemoryDeviceTexts, FieldsBeyondLengthDecodeAsZero) {
  // Form Factor and Memory Type bytes are set, but the structure ends before them.
  auto reader =
      ReaderWith(Structure(kMemoryDevice, 0x0E, 0x1100).Byte(0x0E, 0x09).Byte(0x12, 0x18));
  EXPECT_EQ(reader->MemoryDeviceInfo()[0].GetFormFactor(), "Unknown");
  EXPECT_EQ(reader->MemoryDeviceInfo()[0].GetMemoryTypeStr(), "Unknown");
}

// The three fields lie side by side at 04h, 05h and 06h, and one code means different things in
// them: 06h is a PCI add-on card as a location and Multi-bit ECC as an error correction.
TEST(PhysicalMemoryArrayTexts, LocationUseAndErrorCorrection) {
  const CodeCase locations[] = {
      {0x00, "Unknown"},
      {0x01, "Other"},
      {0x05, "EISA add-on card"},  // last code of the first table
      {0x06, "PCI add-on card"},   // first code named after it
      {0x0A, "NuBus"},
      {0x0B, "Unknown"},  // unnamed up to the PC-98 cards
      {0x9F, "Unknown"},
      {0xA0, "PC-98/C20 add-on card"},
      {0xA4, "CXL add-on card"},  // highest code named
      {0xA5, "Unknown"},          // first code past it
  };
  const CodeCase uses[] = {{0x03, "System memory"}, {0x07, "Cache memory"}, {0x08, "Unknown"}};
  const CodeCase corrections[] = {
      {0x05, "Single-bit ECC"}, {0x06, "Multi-bit ECC"}, {0x07, "CRC"}, {0x08, "Unknown"}};
  for (const CodeCase& c : locations) {
    SCOPED_TRACE(c.code);
    auto reader = ReaderWith(Structure(kMemoryArray, 0x17, 0x1000).Byte(0x04, c.code));
    EXPECT_EQ(reader->PhysicalMemoryArrayInfo()[0].GetLocationStr(), c.expected);
  }
  for (const CodeCase& c : uses) {
    SCOPED_TRACE(c.code);
    auto reader = ReaderWith(Structure(kMemoryArray, 0x17, 0x1000).Byte(0x05, c.code));
    EXPECT_EQ(reader->PhysicalMemoryArrayInfo()[0].GetUseStr(), c.expected);
  }
  for (const CodeCase& c : corrections) {
    SCOPED_TRACE(c.code);
    auto reader = ReaderWith(Structure(kMemoryArray, 0x17, 0x1000).Byte(0x06, c.code));
    EXPECT_EQ(reader->PhysicalMemoryArrayInfo()[0].GetErrorCorrectionStr(), c.expected);
  }
}

// Installed memory per dump, as dmidecode reports it (sizes summed over all devices).
TEST(MemoryDeviceSizeOnFirmware, SumsMatchInstalledMemory) {
  BRASK_REQUIRE_FIXTURES();
  struct Expected {
    const char* file;
    uint32_t totalMegabytes;
    size_t installed;
  };
  const Expected dumps[] = {
      {"VMWare.bin", 1024, 1},             // 1 GB in one of 128 sockets
      {"SuperMicro-X9DBL.bin", 49152, 6},  // 2 x 16 GB + 4 x 4 GB
      {"Lenovo-ThinkPad-T480.bin", 24576, 2},
      {"Gigabyte-GA-MA74GMT-S2.bin", 2048, 2},
  };
  for (const Expected& e : dumps) {
    SCOPED_TRACE(e.file);
    smbios::TSmbiosReader reader(Fixture(e.file));
    uint32_t total = 0;
    size_t installed = 0;
    for (const smbios::TMemoryDeviceInformation& device : reader.MemoryDeviceInfo()) {
      total += device.GetSize();
      // A device counts as installed when GetSize gives at least 1 MB, so one of unknown size
      // would be left out here and add nothing to the total.
      installed += device.GetSize() != 0 ? 1 : 0;
    }
    EXPECT_EQ(total, e.totalMegabytes);
    EXPECT_EQ(installed, e.installed);
  }
}

// The two interleave bytes hold different codes, 04h and 03h, so reading one in place of the other
// fails.
TEST(MemoryControllerDecoders, ErrorDetectionAndInterleaves) {
  // Error Correcting Capability (05h) sits between the fields read and holds a distinct value.
  auto reader = ReaderWith(Structure(5, 0x0F, 0x0500)
                               .Byte(0x04, 0x05)
                               .Byte(0x05, 0x04)
                               .Byte(0x06, 0x04)
                               .Byte(0x07, 0x03));
  ASSERT_EQ(reader->MemoryControllerInfo().size(), 1u);
  // The object views the table that `reader` owns, so the reader has to stay in scope as long as
  // the object is used.
  const smbios::TMemoryControllerInformation& controller = reader->MemoryControllerInfo()[0];
  EXPECT_EQ(controller.GetErrorDetectingMethodDescr(), "32-bit ECC");
  EXPECT_EQ(controller.GetSupportedInterleaveDescr(), "Two-Way Interleave");
  EXPECT_EQ(controller.GetCurrentInterleaveDescr(), "One-Way Interleave");

  // Codes that are too high (09h, 08h) and zero must both end in the fallback text.
  auto unknown =
      ReaderWith(Structure(5, 0x0F, 0x0500).Byte(0x04, 0x09).Byte(0x06, 0x08).Byte(0x07, 0x00));
  const smbios::TMemoryControllerInformation& other = unknown->MemoryControllerInfo()[0];
  EXPECT_EQ(other.GetErrorDetectingMethodDescr(), "Unknown");
  EXPECT_EQ(other.GetSupportedInterleaveDescr(), "Unknown");
  EXPECT_EQ(other.GetCurrentInterleaveDescr(), "Unknown");
}

}  // namespace
}  // namespace brask::test
