#pragma once
// A connected display as its EDID describes it. Every member is a fact the EDID states: one it
// does not give stays empty, never 0.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brask::machine {

struct DisplayFacts {
  std::string connector;  // the system's name of the output: "card0-HDMI-A-1", a monitor's id
  std::string makerId;    // the three-letter PNP id: "SAM"
  std::optional<std::string> makerName;  // from the PNP id list: "Samsung Electric Company"
  uint16_t productCode = 0;
  std::optional<std::string> modelName;   // the product-name descriptor
  std::optional<std::string> serialText;  // the serial-number descriptor
  // The header's serial number; none for 0 and for 01010101h, the placeholder many makers put.
  std::optional<uint32_t> serialNumber;
  // Alphanumeric data strings, in their order: laptop panels name maker and model only here.
  std::vector<std::string> texts;
  std::optional<unsigned> weekOfManufacture;
  std::optional<unsigned> yearOfManufacture;
  std::optional<unsigned> modelYear;
  unsigned edidVersion = 0, edidRevision = 0;
  bool digital = false;
  // The image size: the preferred timing's in mm where it gives one, else the base block's in
  // cm; none for a display that states none, or TVs' 160 x 90 cm placeholder.
  std::optional<unsigned> widthMillimetres, heightMillimetres;
  std::optional<double> diagonalInches;  // rounded to one decimal
  // The preferred (native) timing.
  std::optional<unsigned> nativeWidth, nativeHeight;
  std::optional<double> refreshHz;
  bool interlaced = false;
};

// The displays read, and one warning for each output whose EDID could not be read or made no
// sense (naming it and the cause): a bad EDID costs only its own display.
struct DisplayReadout {
  std::vector<DisplayFacts> displays;
  std::vector<std::string> warnings;
};

}  // namespace brask::machine
