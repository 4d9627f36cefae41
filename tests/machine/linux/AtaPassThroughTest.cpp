// The ATA PASS-THROUGH command blocks of the SMART commands and the registers read back from the
// sense data in both of its formats, short and foreign sense data included.
#include <gtest/gtest.h>

#include <vector>

#include "machine/linux/AtaPassThrough.h"

namespace brask::machine::os_linux {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(AtaPassThroughTest, CommandBlocksAreSmartCommandsWithTheirTransfer) {
  const auto read = SmartCommandBlock(kSmartReadThresholds);
  EXPECT_EQ(Bytes(read.begin(), read.end()),
            (Bytes{0x85, 0x08, 0x0E, 0, 0xD1, 0, 1, 0, 1, 0, 0x4F, 0, 0xC2, 0, 0xB0, 0}))
      << "PIO data-in, one 512-byte sector counted in the count field, SMART's signature";
  const auto status = SmartCommandBlock(kSmartReturnStatus);
  EXPECT_EQ(Bytes(status.begin(), status.end()),
            (Bytes{0x85, 0x06, 0x20, 0, 0xDA, 0, 0, 0, 0, 0, 0x4F, 0, 0xC2, 0, 0xB0, 0}))
      << "non-data, CK_COND: the registers come back";
}

// Sense data as libata returns it for a command that asked for its registers.
Bytes DescriptorSense(uint8_t lbaMid, uint8_t lbaHigh) {
  Bytes sense = {0x72, 0x01, 0x00, 0x1D, 0, 0, 0, 14};
  const Bytes descriptor = {0x09, 0x0C, 0,      0x00, 0,       0x01, 0,
                            0x02, 0,    lbaMid, 0,    lbaHigh, 0xA0, 0x50};
  sense.insert(sense.end(), descriptor.begin(), descriptor.end());
  return sense;
}

TEST(AtaPassThroughTest, RegistersComeBackFromEitherSenseFormat) {
  const auto passing = ReturnedRegisters(DescriptorSense(0x4F, 0xC2));
  ASSERT_TRUE(passing);
  EXPECT_EQ(passing->count, 0x01);
  EXPECT_EQ(passing->lbaLow, 0x02);
  EXPECT_EQ(passing->device, 0xA0);
  EXPECT_EQ(passing->status, 0x50);
  EXPECT_EQ(SmartStatusFromRegisters(*passing), true);
  EXPECT_EQ(SmartStatusFromRegisters(*ReturnedRegisters(DescriptorSense(0xF4, 0x2C))), false);
  EXPECT_EQ(SmartStatusFromRegisters(*ReturnedRegisters(DescriptorSense(0, 0))), std::nullopt)
      << "registers that say neither";

  // Another descriptor first: the ATA one is found behind it.
  Bytes twoDescriptors = {0x72, 0x01, 0x00, 0x1D, 0, 0, 0, 22, 0x00, 0x06, 1, 2, 3, 4, 5, 6};
  const Bytes ata = DescriptorSense(0xF4, 0x2C);
  twoDescriptors.insert(twoDescriptors.end(), ata.begin() + 8, ata.end());
  EXPECT_EQ(SmartStatusFromRegisters(*ReturnedRegisters(twoDescriptors)), false);

  // Fixed format: error 3, status 4, device 5, count 6, LBA low, mid and high 9 to 11.
  const Bytes fixed = {0xF0, 0, 0x01, 0x00, 0x50, 0xA0, 0x01, 10, 0, 0x02, 0x4F, 0xC2, 0, 0x1D};
  const auto fromFixed = ReturnedRegisters(fixed);
  ASSERT_TRUE(fromFixed);
  EXPECT_EQ(fromFixed->status, 0x50);
  EXPECT_EQ(fromFixed->device, 0xA0);
  EXPECT_EQ(SmartStatusFromRegisters(*fromFixed), true);
}

TEST(AtaPassThroughTest, SenseWithoutRegistersGivesNoneAndIsNeverReadPastItsEnd) {
  Bytes cut = DescriptorSense(0x4F, 0xC2);
  cut.resize(cut.size() - 1);  // the descriptor's last byte missing
  Bytes longerThanSaid = DescriptorSense(0x4F, 0xC2);
  longerThanSaid[7] = 10;  // the additional length leaves the descriptor out
  Bytes lengthPastBuffer = {0x72, 0, 0, 0, 0, 0, 0, 200, 0x09, 0x40};
  const std::vector<Bytes> cases = {
      {},
      {0x72, 0x05, 0x20, 0x00},                                // no descriptors
      {0x72, 0x05, 0x20, 0x00, 0, 0, 0, 4, 0x02, 0x02, 0, 0},  // a sense-key descriptor only
      cut,
      longerThanSaid,
      lengthPastBuffer,
      {0x70, 0, 0x05, 0, 0, 0, 0, 10},                // fixed format, cut before the LBA
      {0x7F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // vendor-specific format
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // A copy holds exactly its bytes, so that AddressSanitizer sees any read past them.
    const Bytes exact(cases[i]);
    EXPECT_FALSE(ReturnedRegisters(exact).has_value()) << "case " << i;
  }
}

}  // namespace
}  // namespace brask::machine::os_linux
