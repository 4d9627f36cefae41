#pragma once
// Texts of the decoders' code tables looked up by code, for codes that stand somewhere other
// than at a decoder's fixed offset: the later devices of an on-board devices structure, an
// enclosure's thermal state, a slot's physical width, a contained element's board type. The
// decoders themselves go through these same lookups. Texts are code page 1250 bytes.
#include <cstdint>
#include <string>

namespace brask::smbios {

std::string BoardTypeText(uint32_t code);
// Boot-up, power supply and thermal state of an enclosure.
std::string EnclosureStateText(uint32_t code);
std::string SlotDataBusWidthText(uint32_t code);
// Bits 6..0 of an on-board device's type byte.
std::string OnBoardDeviceTypeText(uint32_t code);

}  // namespace brask::smbios
