#pragma once
// The EDID base block a display hands its computer: who made it, its model and serial, when it
// was made, its size and its preferred timing. Extension blocks are left alone.
#include <cstdint>
#include <span>
#include <string_view>

#include "machine/Display.h"

namespace brask::machine {

// The display the EDID's base block (the first 128 bytes) describes, its maker named from the
// PNP id list; `connector` is left empty for the caller. base::Error naming `source` (a file, an
// output, a monitor) and the fault when the bytes are shorter than a block, lack the header or
// do not add up to their checksum.
DisplayFacts ParseEdid(std::span<const uint8_t> edid, std::string_view source);

}  // namespace brask::machine
