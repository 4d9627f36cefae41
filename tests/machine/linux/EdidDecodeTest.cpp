// The EDID parser against edid-decode on every real display's EDID of ../shared/fixtures/edid,
// read in place: each field the displays' section shows, field by field.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "EdidDecodeText.h"
#include "machine/Edid.h"
#include "support/Fixtures.h"

namespace brask::machine {
namespace {

std::filesystem::path EdidFolder() {
  return test::FixtureDir().parent_path() / "edid";
}

std::vector<uint8_t> Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

void ExpectSameAsEdidDecode(const std::filesystem::path& file) {
  SCOPED_TRACE(file.filename().string());
  const test::EdidDecodeFacts reference = test::RunEdidDecode(file);
  const DisplayFacts ours = ParseEdid(Bytes(file), file.string());

  EXPECT_EQ(ours.makerId, reference.manufacturer);
  EXPECT_EQ(ours.productCode, reference.model);
  EXPECT_EQ(std::to_string(ours.edidVersion) + "." + std::to_string(ours.edidRevision),
            reference.version);
  // 01010101h is the makers' placeholder, which edid-decode prints and we leave out.
  if (reference.serialNumber == 16843009u) {
    EXPECT_EQ(ours.serialNumber, std::nullopt);
  } else {
    EXPECT_EQ(ours.serialNumber, reference.serialNumber);
  }
  EXPECT_EQ(ours.weekOfManufacture, reference.week);
  EXPECT_EQ(ours.yearOfManufacture, reference.year);
  EXPECT_EQ(ours.modelYear, reference.modelYear);
  EXPECT_EQ(ours.digital, reference.digital);

  EXPECT_EQ(ours.nativeWidth, reference.width);
  EXPECT_EQ(ours.nativeHeight, reference.height);
  EXPECT_EQ(ours.interlaced, reference.interlaced);
  ASSERT_TRUE(ours.refreshHz && reference.refreshHz);
  EXPECT_NEAR(*ours.refreshHz, *reference.refreshHz, 0.000001);

  // The timing's size in mm, else the base block's in cm; TVs' 160 x 90 cm is no size.
  std::optional<unsigned> width = reference.widthMm, height = reference.heightMm;
  if (!width && reference.maxWidthCm) {
    width = *reference.maxWidthCm * 10;
    height = *reference.maxHeightCm * 10;
  }
  if (width == 1600u && height == 900u) width = height = std::nullopt;
  EXPECT_EQ(ours.widthMillimetres, width);
  EXPECT_EQ(ours.heightMillimetres, height);
  if (width && height) {
    const double inches = std::hypot(*width, *height) / 25.4;
    ASSERT_TRUE(ours.diagonalInches);
    EXPECT_NEAR(*ours.diagonalInches, inches, 0.05);
  } else {
    EXPECT_EQ(ours.diagonalInches, std::nullopt);
  }

  EXPECT_EQ(ours.modelName,
            reference.productName ? std::optional(Trimmed(*reference.productName)) : std::nullopt);
  EXPECT_EQ(ours.serialText, reference.productSerial
                                 ? std::optional(Trimmed(*reference.productSerial))
                                 : std::nullopt);
  std::vector<std::string> texts;
  for (const auto& text : reference.texts) texts.push_back(Trimmed(text));
  EXPECT_EQ(ours.texts, texts);
}

TEST(EdidDecodeTest, EveryRealDisplaysEdidReadsAsEdidDecodeReadsIt) {
  BRASK_REQUIRE_FIXTURES();
  ASSERT_TRUE(test::HaveEdidDecode())
      << "edid-decode is not installed (Debian package edid-decode)";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(EdidFolder())) {
    if (entry.path().extension() == ".bin") files.push_back(entry.path());
  }
  ASSERT_EQ(files.size(), 10u) << "the ten real EDIDs of " << EdidFolder();
  for (const auto& file : files) ExpectSameAsEdidDecode(file);
}

// What the README of the fixtures says of the displays a technician meets most: a desktop
// monitor with name and serial strings, a laptop panel named only in its strings, a TV.
TEST(EdidDecodeTest, TheDisplaysAreWhatTheirMakersSold) {
  BRASK_REQUIRE_FIXTURES();
  const auto asus = ParseEdid(Bytes(EdidFolder() / "ACI-24B2-76CB5E.bin"), "ACI");
  EXPECT_EQ(asus.makerName, "Ancor Communications Inc");
  EXPECT_EQ(asus.modelName, "PA249");
  EXPECT_EQ(asus.serialText, "D3LMQS114578");
  EXPECT_EQ(asus.diagonalInches, 24.1);

  const auto panel = ParseEdid(Bytes(EdidFolder() / "AUO-21ED-3B358A.bin"), "AUO");
  EXPECT_EQ(panel.makerName, "AU Optronics");
  EXPECT_EQ(panel.modelName, std::nullopt);
  EXPECT_EQ(panel.texts, (std::vector<std::string>{"AUO", "B156HAN02.1"}));
  EXPECT_EQ(panel.yearOfManufacture, 2016u);
  EXPECT_EQ(panel.weekOfManufacture, std::nullopt);
  EXPECT_EQ(panel.diagonalInches, 15.5);

  const auto tv = ParseEdid(Bytes(EdidFolder() / "BBK-0101-90F76E.bin"), "BBK");
  EXPECT_EQ(tv.makerName, std::nullopt) << "BBK is not on the PNP id list";
  EXPECT_EQ(tv.diagonalInches, std::nullopt) << "160 x 90 cm is a placeholder";
  EXPECT_EQ(tv.nativeWidth, 1360u);
}

}  // namespace
}  // namespace brask::machine
