// The facts readiness is judged on, from a crafted firmware table and the system's facts: the
// processor the system runs, the memory devices added up, the fixed disks only.
#include <gtest/gtest.h>

#include "readiness/ReadinessFacts.h"
#include "support/TableBuilder.h"

namespace brask::readiness {
namespace {

using test::Structure;
using test::TableBuilder;

// Bit 6 of the SMBIOS status byte says the socket holds a processor, the low three bits how it
// stands: 0x41 is populated and enabled (1), 0x43 populated but disabled by the BIOS (3).
constexpr uint8_t kPopulatedEnabled = 0x41, kPopulatedDisabledByBios = 0x43;

// A processor structure of SMBIOS 2.6: Version string 1, speeds, status, cores, 64-bit flag.
Structure Processor(uint16_t handle, uint8_t status, const char* version, uint16_t maxMHz,
                    uint16_t currentMHz, uint8_t cores, uint16_t characteristics) {
  // The length 0x2A must reach past the last field set, the word at 0x26. The 1 at offset 0x10 is
  // a string number, counted from one, so it points at `version`.
  return Structure(4, 0x2A, handle)
      .Byte(0x10, 1)
      .Word(0x14, maxMHz)
      .Word(0x16, currentMHz)
      .Byte(0x18, status)
      .Byte(0x23, cores)
      .Word(0x26, characteristics)
      .Strings({version});
}

// `sizeWord` counts megabytes, or kilobytes when its top bit is set; 0 stands for an empty socket
// and 0xFFFF for an unknown size.
Structure MemoryDevice(uint16_t handle, uint16_t sizeWord) {
  return Structure(17, 0x15, handle).Word(0x0C, sizeWord);
}

machine::DiskFacts Disk(uint64_t size, const char* interfaceType, bool removable = false) {
  machine::DiskFacts disk;
  disk.sizeBytes = size;
  disk.interfaceType = interfaceType;
  disk.removable = removable;
  return disk;
}

TEST(ReadinessFactsTest, TheRunningProcessorTheMemoryAddedUpAndTheFixedDisks) {
  TableBuilder t;
  // The disabled processor comes first in the table, so taking simply the first structure would
  // give the wrong model, one core and 3000 MHz.
  t.Add(Processor(0x0400, kPopulatedDisabledByBios, "Intel(R) Pentium(R) 4 CPU 3.00GHz", 3000, 3000,
                  1, 0x0002));
  // 0x00FC has bit 2 set, the 64-bit flag; the 0x0002 used elsewhere sets only the "unknown" bit.
  t.Add(Processor(0x0401, kPopulatedEnabled, "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz", 0, 1600, 4,
                  0x00FC));
  t.Add(MemoryDevice(0x1100, 4096));          // 4 GB
  t.Add(MemoryDevice(0x1101, 0));             // an empty socket
  t.Add(MemoryDevice(0x1102, 0xFFFF));        // unknown: left out
  t.Add(MemoryDevice(0x1103, 0x8000 | 512));  // 512 KB, counted in KB
  t.End();
  const smbios::TSmbiosReader reader(t.Data(2, 6));

  machine::MachineFacts facts;
  // The second USB disk is not marked removable and is still left out below, so the interface type
  // counts as well as the flag.
  facts.disks = {Disk(512'110'190'592, "NVMe"), Disk(64'023'257'088, "USB", true),
                 Disk(31'914'983'424, "USB", false), Disk(1'000'204'886'016, "SATA")};
  facts.disks.push_back(machine::DiskFacts{});  // a disk whose size is not known
  facts.firmwareSecurity = machine::FirmwareSecurity{
      machine::BootMode::Uefi, machine::SecureBootState::Off, machine::TpmVersion::V2_0, "IFX"};

  const ReadinessInput input = ReadinessInputOf(reader, facts);
  EXPECT_EQ(input.processorModel, "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz")
      << "the socket the BIOS disabled is passed over";
  EXPECT_EQ(input.processorCores, 4u);
  EXPECT_EQ(input.processorSpeedMHz, 1600u) << "no maximum speed: the current one";
  EXPECT_EQ(input.processor64Bit, true);
  EXPECT_EQ(input.memoryBytes, (4096ull << 20) + (512ull << 10));
  EXPECT_EQ(input.diskSizesBytes, (std::vector<uint64_t>{512'110'190'592, 1'000'204'886'016}));
  EXPECT_EQ(input.firmware->tpmManufacturer, "IFX");
  EXPECT_EQ(EvaluateWindows11Readiness(input).verdict, Verdict::Ready);
}

// Empty optionals are expected here rather than zeros: a zero memory size or core count would read
// as a fact about the PC.
TEST(ReadinessFactsTest, ATableWithoutProcessorsOrMemoryLeavesThemUnknown) {
  TableBuilder t;
  t.Add(Processor(0x0400, 0x00, "", 0, 0, 0, 0x0002));  // an empty socket
  // The only memory device has an unknown size, so there is nothing to add up and the sum stays
  // unset.
  t.Add(MemoryDevice(0x1100, 0xFFFF));
  t.End();
  const smbios::TSmbiosReader reader(t.Data(2, 6));
  const ReadinessInput input = ReadinessInputOf(reader, machine::MachineFacts{});
  EXPECT_FALSE(input.processorModel);
  EXPECT_FALSE(input.processorCores);
  EXPECT_FALSE(input.processorSpeedMHz);
  EXPECT_FALSE(input.processor64Bit);
  EXPECT_FALSE(input.memoryBytes);
  EXPECT_TRUE(input.diskSizesBytes.empty());
  EXPECT_FALSE(input.firmware);
  EXPECT_EQ(EvaluateWindows11Readiness(input).verdict, Verdict::Unknown);
}

}  // namespace
}  // namespace brask::readiness
