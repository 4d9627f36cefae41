// The malformed files of MalformedInputs.cpp through `brask structures/report/label --from`:
// the command line says what the core says, and refuses with the core's error.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>

#include "base/Utf.h"
#include "robust/MalformedInputs.h"
#include "robust/RowFiles.h"
#include "robust/RunProgram.h"
#include "smbios/StructureTypeNames.h"
#include "support/Fixtures.h"

namespace brask::test {

namespace {

// The command line reads WMI only from this machine, so it gets the file rows.
std::vector<MalformedInput> FileRows() {
  auto rows = MalformedInputs();
  std::erase_if(rows, [](const MalformedInput& row) { return row.wmiSize.has_value(); });
  return rows;
}

// The table `brask structures` prints for the row's positions: each type's name beside its
// number, the columns after it aligned past the longest name.
std::string StructureListing(const MalformedInput& row, const smbios::TSmbiosReader& reader) {
  const auto& table = reader.RawData().SMBIOSTableData;
  std::ostringstream out;
  out << "SMBIOS " << row.version << ", " << table.size() << " bytes, " << row.positions.size()
      << " structures\n";
  out << "position  type                                             length  handle\n";
  for (int32_t p : row.positions) {
    const size_t at = static_cast<size_t>(p);
    char line[128];
    std::snprintf(line, sizeof line, "%8d  %4u  %-41s  %6u  0x%04X\n", p, table[at],
                  std::string(smbios::StructureTypeName(table[at])).c_str(), table[at + 1],
                  table[at + 2] | (table[at + 3] << 8));
    out << line;
  }
  return out.str();
}

class MalformedFileCommandLineTest : public ::testing::TestWithParam<MalformedInput> {
 protected:
  TempDir dir_;
};

TEST_P(MalformedFileCommandLineTest, StructuresReportAndLabel) {
  const MalformedInput& row = GetParam();
  const auto file = WriteRowFile(dir_, row);
  // Each command and what it must print for a file that loads.
  const std::pair<std::string, std::function<std::string()>> commands[] = {
      {"structures", [&] { return StructureListing(row, smbios::TSmbiosReader(file)); }},
      {"report", [&] { return ReportOf(smbios::TSmbiosReader(file)).text; }},
      // A file holds no graphics adapters.
      {"label",
       [&] { return row.processorLine + "\n" + row.memoryLine + "\nKarta graficzna: \n"; }},
  };
  for (const auto& [command, expected] : commands) {
    SCOPED_TRACE(command);
    const ProgramResult run = RunProgram(BRASK_CLI_PATH, {command, "--from", file.string()});
    if (row.Refused()) {
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err.rfind("brask: " + file.string() + ": ", 0), 0u) << run.err;
      EXPECT_NE(run.err.find(row.error), std::string::npos) << run.err;
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    } else {
      EXPECT_EQ(run.exitCode, 0) << run.err;
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.out, expected());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, MalformedFileCommandLineTest, ::testing::ValuesIn(FileRows()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace brask::test
