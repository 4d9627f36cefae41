// The TPM's manufacturer: the command's bytes and what its answers mean.
#include <gtest/gtest.h>

#include "base/Error.h"
#include "machine/FirmwareSecurity.h"
#include "machine/FirmwareSecurityTpm.h"

namespace brask::machine {
namespace {

using Bytes = std::vector<uint8_t>;

// A TPM 2.0's answer with one property and its value.
Bytes Answer(uint32_t code, uint32_t property, uint32_t value) {
  // The tag and the total size, both big-endian. The 27 bytes are this 6-byte start, the 4-byte
  // response code, the more-data byte and four 4-byte words, so the size must change if the layout
  // does.
  Bytes b = {0x80, 0x01, 0, 0, 0, 27};
  for (const uint32_t word : {code}) {
    // The shift count has to be signed: the loop ends when s goes from 0 to -8.
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(word >> s));
  }
  b.push_back(0);  // no more data
  // Capability 6, a count of one property, then the property and its value.
  for (const uint32_t word : {6u, 1u, property, value}) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(word >> s));
  }
  return b;
}

std::string ErrorOf(const Bytes& answer) {
  try {
    // The prefix lets a wrongly accepted answer show the vendor it returned in the failure text.
    return "no error: " + ParseTpmManufacturerResponse(answer, "/dev/tpmrm0");
  } catch (const base::Error& e) {
    return e.what();
  }
}

TEST(TpmManufacturerTest, TheCommandAsksForTpmPtManufacturer) {
  EXPECT_EQ(TpmManufacturerCommand(), (Bytes{0x80, 0x01, 0, 0, 0, 0x16, 0,    0, 0x01, 0x7A, 0,
                                             0,    0,    6, 0, 0, 0x01, 0x05, 0, 0,    0,    1}));
}

TEST(TpmManufacturerTest, TheAnswerNamesTheVendor) {
  // The value is four ASCII characters, highest byte first: 49 46 58 00 is "IFX". A trailing NUL
  // or space, as in 53 54 4D 20, is dropped.
  EXPECT_EQ(ParseTpmManufacturerResponse(Answer(0, 0x105, 0x49465800), "t"), "IFX");
  EXPECT_EQ(ParseTpmManufacturerResponse(Answer(0, 0x105, 0x494E5443), "t"), "INTC");
  EXPECT_EQ(ParseTpmManufacturerResponse(Answer(0, 0x105, 0x53544D20), "t"), "STM");
  EXPECT_EQ(TpmVendorName("IFX"), "Infineon");
  EXPECT_EQ(TpmVendorName("NTC"), "Nuvoton Technology");
  EXPECT_EQ(TpmVendorName("WEC"), "Winbond");
  EXPECT_EQ(TpmVendorName("XYZ"), std::nullopt);
}

TEST(TpmManufacturerTest, AnswersThatNameNoVendorAreErrors) {
  EXPECT_EQ(ErrorOf(Bytes{0x80, 0x01, 0, 0}),
            "/dev/tpmrm0: the TPM's answer has 4 bytes, fewer than a response header");
  // A bare 10-byte header is enough for a refusal, so the response code has to be examined before
  // the length needed for a property.
  EXPECT_EQ(ErrorOf(Bytes{0x80, 0x01, 0, 0, 0, 10, 0, 0, 0x01, 0x01}),
            "/dev/tpmrm0: the TPM refused TPM2_GetCapability with response code 00000101h");
  EXPECT_EQ(ErrorOf(Bytes{0x80, 0x01, 0, 0, 0, 10, 0, 0, 0, 0, 0}),
            "/dev/tpmrm0: the TPM's answer has 11 bytes, too few for one property");
  // The value would read as "IFX", but it belongs to property 106h and must not be taken for the
  // manufacturer.
  EXPECT_EQ(ErrorOf(Answer(0, 0x106, 0x49465800)),
            "/dev/tpmrm0: the TPM answered capability 00000006h property 00000106h, not its "
            "manufacturer");
  EXPECT_EQ(ErrorOf(Answer(0, 0x105, 0)), "/dev/tpmrm0: the TPM states an empty manufacturer");
}

}  // namespace
}  // namespace brask::machine
