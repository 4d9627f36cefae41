#pragma once
// Walks every object of a reader through every accessor and decoder, checking what must hold
// whatever the table says.
#include <cstddef>
#include <string>

#include "smbios/uSmbiosReader.h"

namespace brask::fuzz {

// An 8-bit text from the table: no zero byte inside, never longer than the table.
void ExpectString(const std::string& text, size_t tableSize);

// The objects match the index (one per structure of their type, in order, at its position),
// the presence properties match the arrays, every link points at the first partner with the
// handle, and every accessor and decoder answers without reading outside the table.
void ExerciseAllObjects(const smbios::TSmbiosReader& reader);

}  // namespace brask::fuzz
