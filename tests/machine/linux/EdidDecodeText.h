#pragma once
// edid-decode (Debian package edid-decode) as an independent decoder of EDIDs in tests: what it
// prints of the base block, read back from its text.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brask::test {

struct EdidDecodeFacts {
  std::string version;  // "1.3"
  std::string manufacturer;
  unsigned model = 0;
  std::optional<unsigned> serialNumber;
  std::optional<unsigned> week, year, modelYear;
  bool digital = false;
  std::optional<unsigned> maxWidthCm, maxHeightCm;
  std::optional<unsigned> width, height;  // the first detailed timing
  bool interlaced = false;
  std::optional<double> refreshHz;
  std::optional<unsigned> widthMm, heightMm;
  std::optional<std::string> productName, productSerial;
  std::vector<std::string> texts;  // alphanumeric data strings, as printed (blanks kept)
};

bool HaveEdidDecode();
// The base block's facts as `edid-decode FILE` prints them; std::runtime_error when it fails.
EdidDecodeFacts RunEdidDecode(const std::filesystem::path& file);

}  // namespace brask::test
