#pragma once
// The two queries of Win32_VideoController in root\CIMV2. Neither catches anything: every
// failure leaves as brask::Error. COM must be initialised by the caller.
#include <string>

namespace brask {

// "Karta graficzna: " followed by the adapter names joined by ", ".
std::u16string GraphicsCardLine();

// Five lines per adapter (NAME, TYPE, AdapterRAM, PNPDeviceID, empty), each ending in CR LF.
std::u16string GraphicsCardDetails();

}  // namespace brask
