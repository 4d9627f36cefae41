#pragma once
// The two queries of Win32_VideoController in root\CIMV2. Neither catches anything: every
// failure leaves as base::Error. COM must be initialised by the caller.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Wmi.h"

namespace brask::graphics {

// What the graphics card line begins with; with no adapter it is all of the line.
inline constexpr std::u16string_view kGraphicsCardLineStart = u"Karta graficzna: ";

// kGraphicsCardLineStart followed by the adapter names joined by ", ".
std::u16string GraphicsCardLine();

// One adapter of the details query as data; a property WMI gives as null is none. Text
// properties that hold a number give its decimal text, as in the details.
struct GraphicsAdapterInfo {
  std::optional<std::u16string> Name;
  std::optional<std::u16string> AdapterDACType;
  std::optional<int64_t> AdapterRAM;  // bytes
  std::optional<std::u16string> PNPDeviceID;
};

// Every adapter of the details query, in the order WMI lists them, all within `bound`.
std::vector<GraphicsAdapterInfo> GraphicsAdapterList(
    std::chrono::milliseconds bound = platform::kWmiRowTimeout);

// Five lines per adapter (NAME, TYPE, AdapterRAM, PNPDeviceID, empty), each ending in CR LF.
std::u16string GraphicsCardDetails();

}  // namespace brask::graphics
