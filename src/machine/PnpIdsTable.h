#pragma once
// The makers' table as PnpIdsTable.cpp holds it: the ids, three letters each, and the names one
// after another, each ending (in bytes into kPnpNames) where kPnpNameEnds says. Plain bytes and
// numbers rather than a table of strings: a table of pointers is rewritten by the loader at every
// start of the program, where these are only read, and only when a display is named.
#include <cstddef>
#include <cstdint>

namespace brask::machine {

extern const size_t kPnpIdCount;
extern const char kPnpIdLetters[];
extern const uint32_t kPnpNameEnds[];
extern const char kPnpNames[];

}  // namespace brask::machine
