// The EDID base block's rules on crafted blocks: what makes an EDID unreadable (and how the error
// shows it), the manufacture date's markers, the descriptors' texts, sizes and the timing.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <numeric>

#include "base/Error.h"
#include "machine/Edid.h"

namespace brask::machine {
namespace {

using Block = std::vector<uint8_t>;

// A valid base block of maker RHT with one 1024x768 timing of 65 MHz (1344 x 806 in all) and
// 300 x 225 mm; `change` alters it before the checksum is set.
Block Edid(const std::function<void(Block&)>& change = {}) {
  Block b(128, 0);
  const uint8_t header[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
  std::copy(std::begin(header), std::end(header), b.begin());
  b[0x08] = 0x49;  // R H T: 10010 01000 10100
  b[0x09] = 0x14;
  b[0x0A] = 0x34;
  b[0x0B] = 0x12;
  b[0x10] = 12;
  b[0x11] = 30;  // 2020
  b[0x12] = 1;
  b[0x13] = 4;
  b[0x14] = 0x80;
  b[0x15] = 30;
  b[0x16] = 23;
  uint8_t* d = &b[0x36];
  d[0] = 0x64;  // 6500 x 10 kHz
  d[1] = 0x19;
  d[2] = 0x00;  // 1024 active, 320 blank
  d[3] = 0x40;
  d[4] = 0x41;
  d[5] = 0x00;  // 768 active, 38 blank
  d[6] = 0x26;
  d[7] = 0x30;
  d[12] = 0x2C;  // 300 x 225 mm
  d[13] = 0xE1;
  d[14] = 0x10;
  if (change) change(b);
  b[127] = static_cast<uint8_t>(256 - std::accumulate(b.begin(), b.end() - 1, 0u) % 256);
  return b;
}

void Descriptor(Block& b, int index, uint8_t tag, std::string_view text) {
  uint8_t* d = &b[0x36 + 18 * index];
  std::fill(d, d + 18, 0);
  d[3] = tag;
  std::copy(text.begin(), text.end(), d + 5);
}

std::string ErrorOf(const Block& b, std::string_view source = "card0-DP-1") {
  try {
    ParseEdid(b, source);
  } catch (const base::Error& e) {
    return e.what();
  }
  return "no error";
}

TEST(EdidTest, BytesThatAreNoEdidSayWhereAndWhatWasFound) {
  EXPECT_EQ(ErrorOf(Block(127, 0)),
            "card0-DP-1: an EDID of 127 bytes, shorter than its 128-byte base block");
  EXPECT_EQ(ErrorOf(Edid([](Block& b) { b[6] = 0xFE; })),
            "card0-DP-1: no EDID header; it starts 00 FF FF FF FF FF FE 00 where 00 FF FF FF FF "
            "FF FF 00 belongs");
  Block bad = Edid();
  bad[127] = static_cast<uint8_t>(bad[127] + 1);
  char stored[3];
  std::snprintf(stored, sizeof stored, "%02X", bad[127]);
  EXPECT_EQ(ErrorOf(bad, "DISPLAY\\SAM0BC8\\1"),
            "DISPLAY\\SAM0BC8\\1: the EDID's base block does not add up to its checksum " +
                std::string(stored) + " (off by 1)");
}

TEST(EdidTest, ExtensionBlocksAreLeftAloneAndTheBaseBlockReads) {
  Block b = Edid();
  b.resize(256, 0xAB);  // an extension block whose checksum is wrong
  const DisplayFacts d = ParseEdid(b, "x");
  EXPECT_EQ(d.makerId, "RHT");
  EXPECT_EQ(d.makerName, "Red Hat, Inc.");
  EXPECT_EQ(d.productCode, 0x1234);
  EXPECT_EQ(d.edidVersion, 1u);
  EXPECT_EQ(d.edidRevision, 4u);
  EXPECT_TRUE(d.digital);
  EXPECT_EQ(d.nativeWidth, 1024u);
  EXPECT_EQ(d.nativeHeight, 768u);
  ASSERT_TRUE(d.refreshHz);
  EXPECT_NEAR(*d.refreshHz, 65e6 / (1344.0 * 806.0), 1e-9);
  EXPECT_EQ(d.widthMillimetres, 300u);
  EXPECT_EQ(d.heightMillimetres, 225u);
  EXPECT_EQ(d.diagonalInches, 14.8);  // 375 mm
}

TEST(EdidTest, TheManufactureDateFollowsItsMarkers) {
  struct Case {
    uint8_t week, year;
    std::optional<unsigned> expectWeek, expectYear, expectModelYear;
  };
  const Case cases[] = {
      {12, 30, 12, 2020, std::nullopt},              // week 12 of 2020
      {0, 16, std::nullopt, 2006, std::nullopt},     // the year alone
      {0xFF, 33, std::nullopt, std::nullopt, 2023},  // FFh: a model year
      {60, 10, std::nullopt, 2000, std::nullopt},    // no such week
  };
  for (const Case& c : cases) {
    const DisplayFacts d = ParseEdid(Edid([&](Block& b) {
                                       b[0x10] = c.week;
                                       b[0x11] = c.year;
                                     }),
                                     "x");
    SCOPED_TRACE(int(c.week));
    EXPECT_EQ(d.weekOfManufacture, c.expectWeek);
    EXPECT_EQ(d.yearOfManufacture, c.expectYear);
    EXPECT_EQ(d.modelYear, c.expectModelYear);
  }
}

TEST(EdidTest, DescriptorTextsEndAtTheirLineFeedAndShowOnlyPrintableBytes) {
  const DisplayFacts d = ParseEdid(Edid([](Block& b) {
                                     Descriptor(b, 1, 0xFC, "Monitor 27\n   ");
                                     Descriptor(b, 2, 0xFF, "601AD04405521");  // 13, no line feed
                                     Descriptor(b, 3, 0xFE,
                                                "LP\x01"
                                                "156  \n");
                                   }),
                                   "x");
  EXPECT_EQ(d.modelName, "Monitor 27");
  EXPECT_EQ(d.serialText, "601AD04405521");
  EXPECT_EQ(d.texts, std::vector<std::string>{"LP?156"});

  const DisplayFacts blank = ParseEdid(Edid([](Block& b) {
                                         Descriptor(b, 1, 0xFC, "\n");
                                         Descriptor(b, 2, 0xFF, "    \n");
                                       }),
                                       "x");
  EXPECT_EQ(blank.modelName, std::nullopt);
  EXPECT_EQ(blank.serialText, std::nullopt);
}

TEST(EdidTest, SerialNumberZeroAndThePlaceholderStateNone) {
  const auto serial = [](uint32_t value) {
    return ParseEdid(Edid([&](Block& b) {
                       for (int i = 0; i < 4; ++i)
                         b[0x0C + i] = static_cast<uint8_t>(value >> (8 * i));
                     }),
                     "x")
        .serialNumber;
  };
  EXPECT_EQ(serial(0), std::nullopt);
  EXPECT_EQ(serial(0x01010101), std::nullopt);
  EXPECT_EQ(serial(0x000013A7), 5031u);
  EXPECT_EQ(serial(0x304C3533), 810300723u);
}

TEST(EdidTest, SizeComesFromTheTimingElseTheBaseBlockElseNowhere) {
  // No size in the timing: the base block's 30 x 23 cm.
  const DisplayFacts cm =
      ParseEdid(Edid([](Block& b) { b[0x36 + 12] = b[0x36 + 13] = b[0x36 + 14] = 0; }), "x");
  EXPECT_EQ(cm.widthMillimetres, 300u);
  EXPECT_EQ(cm.heightMillimetres, 230u);
  // EDID 1.4's aspect ratio in place of a size (one of the bytes 0), and no timing size.
  const DisplayFacts ratio = ParseEdid(Edid([](Block& b) {
                                         b[0x36 + 12] = b[0x36 + 13] = b[0x36 + 14] = 0;
                                         b[0x16] = 0;
                                       }),
                                       "x");
  EXPECT_EQ(ratio.widthMillimetres, std::nullopt);
  EXPECT_EQ(ratio.diagonalInches, std::nullopt);
  // A TV's placeholder, 160 x 90 cm and 1600 x 900 mm.
  const DisplayFacts tv = ParseEdid(Edid([](Block& b) {
                                      b[0x15] = 160;
                                      b[0x16] = 90;
                                      b[0x36 + 12] = 0x40;
                                      b[0x36 + 13] = 0x84;
                                      b[0x36 + 14] = 0x63;
                                    }),
                                    "x");
  EXPECT_EQ(tv.widthMillimetres, std::nullopt);
  EXPECT_EQ(tv.diagonalInches, std::nullopt);
}

TEST(EdidTest, TheNativeModeIsTheFirstDescriptorsTimingOnly) {
  // A display descriptor first: the block names no preferred timing.
  const DisplayFacts none = ParseEdid(Edid([](Block& b) { Descriptor(b, 0, 0xFC, "X\n"); }), "x");
  EXPECT_EQ(none.nativeWidth, std::nullopt);
  EXPECT_EQ(none.refreshHz, std::nullopt);
  EXPECT_EQ(none.modelName, "X");
  // Interlaced: the timing counts one field's lines; the frame has twice as many.
  const DisplayFacts interlaced = ParseEdid(Edid([](Block& b) { b[0x36 + 17] = 0x80; }), "x");
  EXPECT_TRUE(interlaced.interlaced);
  EXPECT_EQ(interlaced.nativeHeight, 1536u);
}

}  // namespace
}  // namespace brask::machine
