#include "machine/Edid.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>

#include "base/Error.h"
#include "machine/PnpIds.h"

namespace brask::machine {
namespace {

constexpr size_t kBlockSize = 128;
constexpr std::array<uint8_t, 8> kHeader = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
constexpr size_t kDescriptorsAt = 0x36, kDescriptorSize = 18, kDescriptorCount = 4;

// Bytes as upper-case hex pairs, so that an error shows exactly what was found.
std::string HexBytes(std::span<const uint8_t> bytes) {
  std::string text;
  for (const uint8_t byte : bytes) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%s%02X", text.empty() ? "" : " ", byte);
    text += pair;
  }
  return text;
}

std::string MakerId(uint8_t high, uint8_t low) {
  // Three letters of five bits each, 1 = 'A', big-endian; bit 15 is reserved.
  const unsigned value = (unsigned{high} << 8) | low;
  std::string id;
  for (const int shift : {10, 5, 0}) {
    const unsigned letter = (value >> shift) & 0x1F;
    id += (letter >= 1 && letter <= 26) ? static_cast<char>('A' + letter - 1) : '?';
  }
  return id;
}

// A descriptor's text: up to 13 bytes, ended by a line feed, padded with blanks. Bytes outside
// printable ASCII are no text a display means: they show as '?'.
std::string DescriptorText(const uint8_t* descriptor) {
  std::string text;
  for (size_t i = 5; i < kDescriptorSize && descriptor[i] != 0x0A; ++i) {
    const uint8_t c = descriptor[i];
    text += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

double RoundedToTenth(double value) {
  return std::round(value * 10.0) / 10.0;
}

void ReadDetailedTiming(const uint8_t* d, DisplayFacts& display) {
  const unsigned pixelClock10kHz = d[0] | (unsigned{d[1]} << 8);
  const unsigned hActive = d[2] | ((unsigned{d[4]} & 0xF0) << 4);
  const unsigned hBlank = d[3] | ((unsigned{d[4]} & 0x0F) << 8);
  const unsigned vActive = d[5] | ((unsigned{d[7]} & 0xF0) << 4);
  const unsigned vBlank = d[6] | ((unsigned{d[7]} & 0x0F) << 8);
  display.interlaced = (d[17] & 0x80) != 0;
  // An interlaced timing counts the lines of one field: the frame has twice as many.
  const unsigned height = display.interlaced ? vActive * 2 : vActive;
  if (hActive != 0 && vActive != 0) {
    display.nativeWidth = hActive;
    display.nativeHeight = height;
  }
  // Frames per second; for an interlaced timing, fields per second (1080i60 gives 60).
  const unsigned total = (hActive + hBlank) * (vActive + vBlank);
  if (total != 0) display.refreshHz = pixelClock10kHz * 10000.0 / total;
  const unsigned widthMm = d[12] | ((unsigned{d[14]} & 0xF0) << 4);
  const unsigned heightMm = d[13] | ((unsigned{d[14]} & 0x0F) << 8);
  if (widthMm != 0 && heightMm != 0) {
    display.widthMillimetres = widthMm;
    display.heightMillimetres = heightMm;
  }
}

}  // namespace

DisplayFacts ParseEdid(std::span<const uint8_t> edid, std::string_view source) {
  const std::string where(source);
  if (edid.size() < kBlockSize) {
    throw base::Error(where + ": an EDID of " + std::to_string(edid.size()) +
                      " bytes, shorter than its 128-byte base block");
  }
  const auto block = edid.first(kBlockSize);
  if (!std::equal(kHeader.begin(), kHeader.end(), block.begin())) {
    throw base::Error(where + ": no EDID header; it starts " + HexBytes(block.first(8)) +
                      " where 00 FF FF FF FF FF FF 00 belongs");
  }
  const unsigned sum = std::accumulate(block.begin(), block.end(), 0u);
  if (sum % 256 != 0) {
    char checksum[8];
    std::snprintf(checksum, sizeof checksum, "%02X", block[127]);
    throw base::Error(where + ": the EDID's base block does not add up to its checksum " +
                      checksum + " (off by " + std::to_string(sum % 256) + ")");
  }

  DisplayFacts display;
  display.makerId = MakerId(block[0x08], block[0x09]);
  if (const auto name = PnpMakerName(display.makerId)) display.makerName = std::string(*name);
  display.productCode = static_cast<uint16_t>(block[0x0A] | (block[0x0B] << 8));
  const uint32_t serial = block[0x0C] | (block[0x0D] << 8) | (block[0x0E] << 16) |
                          (static_cast<uint32_t>(block[0x0F]) << 24);
  if (serial != 0 && serial != 0x01010101) display.serialNumber = serial;

  // Week 1..54 of the year; week FFh turns the year into the model year; week 0 states none.
  const uint8_t week = block[0x10];
  const unsigned year = 1990u + block[0x11];
  if (week == 0xFF) {
    display.modelYear = year;
  } else {
    if (week >= 1 && week <= 54) display.weekOfManufacture = week;
    display.yearOfManufacture = year;
  }
  display.edidVersion = block[0x12];
  display.edidRevision = block[0x13];
  display.digital = (block[0x14] & 0x80) != 0;

  for (size_t i = 0; i < kDescriptorCount; ++i) {
    const uint8_t* d = block.data() + kDescriptorsAt + i * kDescriptorSize;
    if (d[0] != 0 || d[1] != 0) {
      if (i == 0) ReadDetailedTiming(d, display);  // the preferred timing comes first
      continue;
    }
    switch (d[3]) {
      case 0xFF:
        display.serialText = DescriptorText(d);
        break;
      case 0xFE:
        display.texts.push_back(DescriptorText(d));
        break;
      case 0xFC:
        display.modelName = DescriptorText(d);
        break;
      default:
        break;
    }
  }
  for (auto* text : {&display.serialText, &display.modelName}) {
    if (*text && (*text)->empty()) text->reset();
  }

  // The base block's size in cm when the timing gives none; either of them 0 means the display
  // states no size (EDID 1.4: an aspect ratio).
  if (!display.widthMillimetres && block[0x15] != 0 && block[0x16] != 0) {
    display.widthMillimetres = block[0x15] * 10u;
    display.heightMillimetres = block[0x16] * 10u;
  }
  // TVs put 160 x 90 cm there (and 1600 x 900 mm in the timing): a placeholder, not a size.
  if (display.widthMillimetres == 1600u && display.heightMillimetres == 900u) {
    display.widthMillimetres.reset();
    display.heightMillimetres.reset();
  }
  if (display.widthMillimetres && display.heightMillimetres) {
    const double w = *display.widthMillimetres, h = *display.heightMillimetres;
    display.diagonalInches = RoundedToTenth(std::sqrt(w * w + h * h) / 25.4);
  }
  return display;
}

}  // namespace brask::machine
