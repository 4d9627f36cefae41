// The drives' health data as bytes: the NVMe health log page and the ATA SMART tables, crafted
// field by field, each rule shown by the bytes it reads.
#include <gtest/gtest.h>

#include <numeric>

#include "base/Error.h"
#include "machine/DiskHealthLogs.h"

namespace brask::machine {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes the lowest byte first: 323 is 0x0143, stored as 43 01. The loop stops after 8 bytes
// because shifting a 64-bit value by 64 is undefined, so the upper half of a 16-byte field keeps
// what it held, 0 in a fresh log.
void PutLittle(Bytes& b, size_t at, uint64_t value, size_t width) {
  for (size_t i = 0; i < width && i < 8; ++i) b[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// QEMU's NVMe disk's log as smartctl shows it: no warning, 50 Celsius, spare 100 % (threshold
// 10 %), 0 % used; then a worn drive's counts.
Bytes NvmeLog() {
  Bytes log(512, 0);
  // 323 K less 273 is the 50 Celsius the tests expect. The field starts at the odd offset 1, right
  // after the warning byte.
  PutLittle(log, 1, 323, 2);  // kelvins
  log[3] = 100;
  log[4] = 10;
  log[5] = 7;
  PutLittle(log, 128, 15321, 16);  // power-on hours
  PutLittle(log, 144, 41, 16);     // unsafe shutdowns
  PutLittle(log, 160, 3, 16);      // media errors
  return log;
}

// Catches base::Error alone; another exception type escapes and fails the test. A call that throws
// nothing yields "no error", which then shows up as a text mismatch.
std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const base::Error& e) {
    return e.what();
  }
  return "no error";
}

TEST(NvmeHealthLogTest, EveryFieldIsReadAtItsOffset) {
  const DiskHealth h = ParseNvmeHealthLog(NvmeLog(), "/dev/nvme0n1");
  EXPECT_EQ(h.protocol, DiskHealthProtocol::Nvme);
  EXPECT_EQ(h.passed, true);
  EXPECT_EQ(h.criticalWarning, 0);
  EXPECT_EQ(h.temperatureCelsius, 50);
  EXPECT_EQ(h.availableSparePercent, 100u);
  EXPECT_EQ(h.availableSpareThresholdPercent, 10u);
  EXPECT_EQ(h.percentageUsed, 7u);
  EXPECT_EQ(h.powerOnHours, 15321u);
  EXPECT_EQ(h.unsafeShutdowns, 41u);
  EXPECT_EQ(h.mediaErrors, 3u);
  EXPECT_EQ(h.reallocatedSectors, std::nullopt);  // ATA's
}

TEST(NvmeHealthLogTest, MarkersAndLimits) {
  Bytes warned = NvmeLog();
  warned[0] = 0x04;  // reliability degraded
  // 255 must come back as it is, not capped at 100.
  warned[5] = 255;   // used past its rated life
  const DiskHealth w = ParseNvmeHealthLog(warned, "d");
  EXPECT_EQ(w.passed, false);
  EXPECT_EQ(w.criticalWarning, 0x04);
  EXPECT_EQ(w.percentageUsed, 255u);

  Bytes silent = NvmeLog();
  PutLittle(silent, 1, 0, 2);        // no temperature sensor
  // Sets byte 8 of the 16-byte counter, making it 2^64 + 41. The reader has to saturate at
  // UINT64_MAX; taking the low half alone would report a harmless looking 41.
  PutLittle(silent, 144 + 8, 1, 1);  // a count beyond 64 bits
  const DiskHealth s = ParseNvmeHealthLog(silent, "d");
  EXPECT_EQ(s.temperatureCelsius, std::nullopt);
  EXPECT_EQ(s.unsafeShutdowns, UINT64_MAX);

  EXPECT_EQ(ErrorOf([] { ParseNvmeHealthLog(Bytes(511), "/dev/nvme1n1"); }),
            "/dev/nvme1n1: the NVMe health log has 511 bytes, not 512");
}

// An empty threshold means the attribute gets no entry in the thresholds table, which differs from
// an entry holding 0. Only the low 48 bits of raw reach the table.
struct Attribute {
  uint8_t id, value, worst;
  uint64_t raw;
  std::optional<uint8_t> threshold;
};

// SMART READ DATA and READ THRESHOLDS tables holding `attributes`, checksums set.
std::pair<Bytes, Bytes> AtaTables(const std::vector<Attribute>& attributes) {
  Bytes data(512, 0), thresholds(512, 0);
  data[0] = thresholds[0] = 0x10;  // revision
  size_t t = 0;
  for (size_t i = 0; i < attributes.size(); ++i) {
    const Attribute& a = attributes[i];
    // Entries are 12 bytes long and start at byte 2, so attribute 1 begins at byte 14. The 30
    // slots end at byte 362; a list of more than 30 would run past the table's layout.
    uint8_t* e = &data[2 + 12 * i];
    e[0] = a.id;
    e[1] = 0x33;  // flags: pre-failure, online
    e[3] = a.value;
    e[4] = a.worst;
    // The six raw bytes sit at entry offsets 5 to 10, lowest first: 0x102 becomes 02 01 00 00 00
    // 00.
    for (int j = 0; j < 6; ++j) e[5 + j] = static_cast<uint8_t>(a.raw >> (8 * j));
    // Thresholds fill the slots from 29 (byte 350) downwards, and t advances only for attributes
    // that have one. The parser therefore has to match by id and look past the empty slots in
    // front, not pair entries by position.
    if (a.threshold) {
      // Listed in another order than the data, as drives are free to.
      uint8_t* l = &thresholds[2 + 12 * (29 - t++)];
      l[0] = a.id;
      l[1] = *a.threshold;
    }
  }
  // Runs last because it covers every byte before it. Byte 511 brings the sum of all 512 to a
  // multiple of 256: a sum of 16 gives 240. When the sum is already a multiple, 256 is cast to 0.
  for (Bytes* table : {&data, &thresholds}) {
    (*table)[511] =
        static_cast<uint8_t>(256 - std::accumulate(table->begin(), table->end() - 1, 0u) % 256);
  }
  return {data, thresholds};
}

TEST(AtaSmartTest, AttributesPairWithTheirThresholdsAndKeepTheirSixRawBytes) {
  const auto [data, thresholds] =
      AtaTables({{1, 100, 100, 0, 6}, {5, 90, 90, 0x0000'0000'0102, 36}, {9, 97, 97, 0x2A, {}}});
  // The result keeps the data table's order, so index 1 is id 5 although its threshold lies in a
  // different slot.
  const auto attributes = ParseAtaSmartTables(data, thresholds, "/dev/sda");
  ASSERT_EQ(attributes.size(), 3u);
  EXPECT_EQ(attributes[1].id, 5);
  EXPECT_EQ(attributes[1].flags, 0x33);
  EXPECT_EQ(attributes[1].value, 90);
  EXPECT_EQ(attributes[1].threshold, 36);
  EXPECT_EQ(attributes[1].raw, 0x102u);
  EXPECT_EQ(attributes[2].threshold, std::nullopt);
}

TEST(AtaSmartTest, TablesThatDoNotCheckOutAreRefused) {
  // Plain names: clang does not let a lambda capture structured bindings.
  auto tables = AtaTables({{9, 100, 100, 1, {}}});
  Bytes& data = tables.first;
  Bytes& thresholds = tables.second;
  EXPECT_EQ(ErrorOf([&] { ParseAtaSmartTables(Bytes(100), thresholds, "/dev/sdb"); }),
            "/dev/sdb: the SMART data has 100 bytes, not 512");
  // Flipping the top bit shifts the byte by exactly 128 in either direction, so the error says
  // "off by 128" whatever the checksum was.
  thresholds[511] ^= 0x80;
  EXPECT_EQ(ErrorOf([&] { ParseAtaSmartTables(data, thresholds, "/dev/sdb"); }),
            "/dev/sdb: the SMART thresholds do not add up to their checksum (off by 128)");
}

TEST(AtaSmartTest, TheHealthFactsComeFromTheirAttributes) {
  // QEMU's SATA disk (1, 3, 4, 5, 9, 12, 190) and a worn drive's (194, 197, 198).
  const auto [qemuData, qemuThresholds] = AtaTables({{1, 100, 100, 0, 6},
                                                     {3, 100, 100, 16, 0},
                                                     {4, 100, 100, 0, 20},
                                                     {5, 100, 100, 0, 36},
                                                     {9, 100, 100, 1, 0},
                                                     {12, 100, 100, 0, 0},
                                                     {190, 69, 69, 0x1F, 50}});
  DiskHealth qemu;
  // Id 190 has raw 0x1F, which is 31 Celsius. Its normalised value, 69, must not be taken for the
  // temperature.
  ApplyAtaAttributes(ParseAtaSmartTables(qemuData, qemuThresholds, "q"), qemu);
  EXPECT_EQ(qemu.powerOnHours, 1u);
  EXPECT_EQ(qemu.temperatureCelsius, 31) << "190 when there is no 194";
  EXPECT_EQ(qemu.reallocatedSectors, 0u);
  EXPECT_EQ(qemu.pendingSectors, std::nullopt) << "197 is not reported";
  EXPECT_EQ(qemu.uncorrectableSectors, std::nullopt);

  const auto [wornData, wornThresholds] =
      AtaTables({{9, 50, 50, 0x0003'0000'BEEF, {}},  // minutes above the hours' 32 bits
                 {190, 60, 40, 40, {}},
                 {194, 35, 20, 0x0037'0014'0023, {}},  // 35 °C; minimum and maximum above
                 {197, 100, 100, 8, {}},
                 {198, 100, 100, 2, {}}});
  DiskHealth worn;
  // Hours use the low 32 bits of the raw value, 0xBEEF, and drop the 3 above them. For 194 the low
  // part 0x23 is 35 Celsius, while 0x14 (20) and 0x37 (55) above it are ignored; 190 would have
  // given 40.
  ApplyAtaAttributes(ParseAtaSmartTables(wornData, wornThresholds, "w"), worn);
  EXPECT_EQ(worn.powerOnHours, 0xBEEFu);
  EXPECT_EQ(worn.temperatureCelsius, 35) << "194 wins over 190";
  EXPECT_EQ(worn.pendingSectors, 8u);
  EXPECT_EQ(worn.uncorrectableSectors, 2u);
  EXPECT_EQ(worn.passed, std::nullopt) << "the verdict is the drive's SMART RETURN STATUS";
}

TEST(AtaSmartTest, WithoutTheDrivesStatusAPreFailureAttributeAtItsThresholdFails) {
  // The id stays 5 throughout, so only flags, value and threshold can change the verdict.
  const auto attribute = [](uint16_t flags, uint8_t value, std::optional<uint8_t> threshold) {
    AtaAttribute a;
    a.id = 5;
    a.flags = flags;
    a.value = value;
    a.threshold = threshold;
    return std::vector<AtaAttribute>{a};
  };
  EXPECT_TRUE(AtaAttributesPass(attribute(0x33, 100, 36)));
  // Equality already fails: the limit is value <= threshold, not value < threshold.
  EXPECT_FALSE(AtaAttributesPass(attribute(0x33, 36, 36)));
  EXPECT_FALSE(AtaAttributesPass(attribute(0x33, 10, 36)));
  // 0x32 differs from 0x33 only in bit 0, the pre-failure flag. Without it, a value below the
  // threshold does not count as a failure.
  EXPECT_TRUE(AtaAttributesPass(attribute(0x32, 10, 36))) << "an old-age attribute";
  EXPECT_TRUE(AtaAttributesPass(attribute(0x33, 10, 0))) << "threshold 0: never fails";
  EXPECT_TRUE(AtaAttributesPass(attribute(0x33, 10, std::nullopt))) << "no threshold listed";
  EXPECT_TRUE(AtaAttributesPass(attribute(0x33, 0, 36))) << "0 is no normalised value";
  EXPECT_TRUE(AtaAttributesPass({}));
}

}  // namespace
}  // namespace brask::machine
