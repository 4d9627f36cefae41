#pragma once
// DSP0134's own names of the codes that the inventory documents carry, for programs that read
// them (inventory servers match and group machines by these texts). The report's decoders keep
// the texts their tables have always shown, some in spellings of their own ("LapTop",
// "PCMCIA Type I2"); these tables give DSP0134's name for every code it names, and none for a
// code it does not name (reserved, or beyond the edition the tables follow). Texts are code
// page 1250 bytes, as the decoders' are.
#include <cstdint>
#include <optional>
#include <string>

#include "smbios/RawStructure.h"

namespace brask::smbios {

// System Enclosure Type (3/05h); bit 7, the chassis lock, is not part of the type.
std::optional<std::string> ChassisTypeName(uint8_t typeByte);

// The processor's family as DSP0134 lists it, in the short form inventories show ("Core i7",
// "Pentium III"): Processor Family (4/06h), or Processor Family 2 (4/28h) where the first holds
// FEh and the structure is long enough for the second.
std::optional<std::string> ProcessorFamilyName(const TRawStructure& processor);

// Memory Device Form Factor (17/0Eh) and Memory Type (17/12h).
std::optional<std::string> MemoryFormFactorName(uint32_t code);
std::optional<std::string> MemoryTypeName(uint32_t code);

// System Slot Type (9/05h), Slot Data Bus Width (9/06h) and Current Usage (9/07h). DSP0134
// names a lane width both ways ("8x or x8"); the width here is its x form ("x8"), the one a
// slot is known by and that stands before the type in a slot's description.
std::optional<std::string> SlotTypeName(uint32_t code);
std::optional<std::string> SlotDataBusWidthName(uint32_t code);
std::optional<std::string> SlotUsageName(uint32_t code);

// Port Connector's Internal and External Connector Type (8/05h, 8/07h) and Port Type (8/08h).
std::optional<std::string> ConnectorTypeName(uint32_t code);
std::optional<std::string> PortTypeName(uint32_t code);

// Portable Battery Device Chemistry (22/09h).
std::optional<std::string> BatteryChemistryName(uint32_t code);

}  // namespace brask::smbios
