// Every malformed input gives either a defined reading or a clear error naming the file and the
// fault: through the reader, the report and the label lines, and through
// `brask structures/report/label --from`.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "app/LabelSummary.h"
#include "platform/Error.h"
#include "platform/Utf.h"
#include "report/DetailReport.h"
#include "robust/MalformedInputs.h"
#include "robust/RunProgram.h"
#include "smbios/StructureTypeNames.h"
#include "support/FakeWmi.h"
#include "support/Fixtures.h"

namespace brask::test {

// Test names and failure messages show the row by its name.
void PrintTo(const MalformedInput& row, std::ostream* os) {
  *os << row.name;
}

namespace {

std::filesystem::path WriteFile(const TempDir& dir, const MalformedInput& row) {
  const auto path = dir.path() / (row.name + ".bin");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(row.file.data()),
             static_cast<std::streamsize>(row.file.size()));
  return path;
}

// The reader over the row's file or WMI answer.
std::unique_ptr<TSmbiosReader> Read(const MalformedInput& row, const std::filesystem::path& file) {
  if (!row.wmiSize) return std::make_unique<TSmbiosReader>(file);
  FakeWmi wmi;
  auto object = RawTablesObject(row.file, 3, 0);
  object[u"Size"] = *row.wmiSize;
  wmi.Objects(u"root\\WMI", {object});
  return std::make_unique<TSmbiosReader>(true);
}

// The report as `brask report --from` prints it: UTF-8, one line per line, no graphics text.
class TextSink : public ReportSink {
 public:
  void AddLine(std::u16string_view line) override {
    lines.push_back(Utf16ToUtf8(line));
    text += lines.back() + "\n";
  }
  std::vector<std::string> lines;
  std::string text;
};

TextSink Report(const TSmbiosReader& reader) {
  TextSink sink;
  WriteDetailReport(reader, sink, GraphicsTextSource());
  return sink;
}

void ExpectReportLines(const MalformedInput& row, const std::vector<std::string>& lines) {
  const auto has = [&](const std::string& l) {
    return std::find(lines.begin(), lines.end(), l) != lines.end();
  };
  for (const auto& l : row.reportHas) EXPECT_TRUE(has(l)) << "missing report line \"" << l << "\"";
  for (const auto& l : row.reportLacks) EXPECT_FALSE(has(l)) << "stray report line \"" << l << "\"";
}

class MalformedInputTest : public ::testing::TestWithParam<MalformedInput> {
 protected:
  TempDir dir_;
};

TEST_P(MalformedInputTest, ThroughTheReaderAndTheReport) {
  const MalformedInput& row = GetParam();
  const auto file = WriteFile(dir_, row);
  if (row.Refused()) {
    try {
      Read(row, file);
      FAIL() << "the input was accepted";
    } catch (const Error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(row.error), std::string::npos) << message;
      if (!row.wmiSize) {
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
      }
    }
    return;
  }
  const auto reader = Read(row, file);
  EXPECT_EQ(Utf16ToUtf8(reader->SmbiosVersion()), row.version);
  std::vector<int32_t> positions;
  for (const auto& e : reader->SMBiosTablesList()) positions.push_back(e.index);
  EXPECT_EQ(positions, row.positions);
  for (size_t i = 0; i < row.texts.size(); ++i)
    EXPECT_EQ(row.texts[i].first(*reader), row.texts[i].second) << "probe " << i;
  EXPECT_EQ(Utf16ToUtf8(ProcessorLine(*reader)), row.processorLine);
  EXPECT_EQ(Utf16ToUtf8(MemoryLine(*reader)), row.memoryLine);
  ExpectReportLines(row, Report(*reader).lines);
}

INSTANTIATE_TEST_SUITE_P(Rows, MalformedInputTest, ::testing::ValuesIn(MalformedInputs()),
                         [](const auto& info) { return info.param.name; });

// The command line reads WMI only from this machine, so it gets the file rows.
class MalformedFileCommandLineTest : public MalformedInputTest {};

std::vector<MalformedInput> FileRows() {
  auto rows = MalformedInputs();
  std::erase_if(rows, [](const MalformedInput& row) { return row.wmiSize.has_value(); });
  return rows;
}

// The table `brask structures` prints for the row's positions: each type's name beside its
// number, the columns after it aligned past the longest name.
std::string StructureListing(const MalformedInput& row) {
  std::ostringstream out;
  out << "SMBIOS " << row.version << ", " << row.file.size() - 8 << " bytes, "
      << row.positions.size() << " structures\n";
  out << "position  type                                             length  handle\n";
  for (int32_t p : row.positions) {
    const size_t at = 8 + static_cast<size_t>(p);
    char line[128];
    std::snprintf(line, sizeof line, "%8d  %4u  %-41s  %6u  0x%04X\n", p, row.file[at],
                  std::string(StructureTypeName(row.file[at])).c_str(), row.file[at + 1],
                  row.file[at + 2] | (row.file[at + 3] << 8));
    out << line;
  }
  return out.str();
}

TEST_P(MalformedFileCommandLineTest, StructuresReportAndLabel) {
  const MalformedInput& row = GetParam();
  const auto file = WriteFile(dir_, row);
  // Each command and what it must print for a file that loads: the command line says what
  // the core says.
  const std::pair<std::string, std::function<std::string()>> commands[] = {
      {"structures", [&] { return StructureListing(row); }},
      {"report", [&] { return Report(TSmbiosReader(file)).text; }},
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
