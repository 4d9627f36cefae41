#pragma once
// What the tests of the malformed-input rows share: the row's file on disk, and the report as
// `brask report --from` prints it.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "robust/MalformedInputs.h"
#include "support/Fixtures.h"

namespace brask::test {

// Test names and failure messages show a row by its name.
inline void PrintTo(const MalformedInput& row, std::ostream* os) {
  *os << row.name;
}

// Writes the row's bytes to <dir>/<row name>.bin.
std::filesystem::path WriteRowFile(const TempDir& dir, const MalformedInput& row);

// The report without graphics text, UTF-8: its lines, and the text with "\n" after each.
struct ReportText {
  std::vector<std::string> lines;
  std::string text;
};
ReportText ReportOf(const smbios::TSmbiosReader& reader);

}  // namespace brask::test
