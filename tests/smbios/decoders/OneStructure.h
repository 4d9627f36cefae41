#pragma once
// A reader over a table of one structure (plus the end-of-table marker), so a decoder test
// shows only the bytes it decodes. The reader owns the table the objects view.
#include <memory>

#include "smbios/uSmbiosReader.h"
#include "support/TableBuilder.h"

namespace brask::test {

inline std::unique_ptr<smbios::TSmbiosReader> ReaderWith(const Structure& structure) {
  TableBuilder table;
  table.Add(structure).End();
  return std::make_unique<smbios::TSmbiosReader>(table.Data());
}

}  // namespace brask::test
