#pragma once
// Texts that firmware puts in a string for "nothing here": left out of the inventory documents,
// as the inventory agents leave them out, so that a server neither shows them nor matches
// machines by them. docs/inventory.md lists them.
#include <string_view>

namespace brask::inventory {

// True for a filler text: one of the table's texts without regard to case (ASCII letters) and
// blanks at either end, where "#" in the table stands for one or more digits ("SerNum#" is
// "SerNum0", "SerNum12"...); and a text of zeros alone ("0", "00000000").
bool IsFillerText(std::string_view text);

}  // namespace brask::inventory
