// Every malformed input gives either a defined reading or a clear error naming the file and the
// fault, through the reader, the report and the label lines. The command line gets the same
// rows in MalformedInputCommandLineTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "base/Error.h"
#include "base/Utf.h"
#include "label/LabelSummary.h"
#include "robust/MalformedInputs.h"
#include "robust/RowFiles.h"
#include "support/FakeWmi.h"
#include "support/Fixtures.h"

namespace brask::test {

namespace {

// The reader over the row's file or WMI answer.
std::unique_ptr<smbios::TSmbiosReader> Read(const MalformedInput& row,
                                            const std::filesystem::path& file) {
  if (!row.wmiSize) return std::make_unique<smbios::TSmbiosReader>(file);
  // The fake lives only inside this function, so the reader must have loaded its table by the time
  // the constructor returns.
  FakeWmi wmi;
  auto object = RawTablesObject(row.file, 3, 0);
  // Replaces the Size that goes with the data, so the two can disagree: 48 announced over the 36
  // bytes of WmiSizeLargerThanTheData.
  object[u"Size"] = *row.wmiSize;
  wmi.Objects(u"root\\WMI", {object});
  return std::make_unique<smbios::TSmbiosReader>(true);
}

// Compares whole lines, trailing padding included: "Manufacter    " matches only a label with no
// value after it.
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
  const auto file = WriteRowFile(dir_, row);
  if (row.Refused()) {
    try {
      Read(row, file);
      // Reached only when the constructor did not throw; an exception other than base::Error
      // leaves the test body and fails it too.
      FAIL() << "the input was accepted";
    } catch (const base::Error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(row.error), std::string::npos) << message;
      // A WMI row's reader never gets the path, so its message has no file to name.
      if (!row.wmiSize) {
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
      }
    }
    return;
  }
  const auto reader = Read(row, file);
  EXPECT_EQ(base::Utf16ToUtf8(reader->SmbiosVersion()), row.version);
  std::vector<int32_t> positions;
  // The index is a byte offset into the table: after a 30-byte BIOS structure, End-of-Table is at
  // 30.
  for (const auto& e : reader->SMBiosTablesList()) positions.push_back(e.index);
  EXPECT_EQ(positions, row.positions);
  for (size_t i = 0; i < row.texts.size(); ++i)
    EXPECT_EQ(row.texts[i].first(*reader), row.texts[i].second) << "probe " << i;
  // Rows that set no label line still check one: the default "Nie wykryto." is then expected.
  EXPECT_EQ(base::Utf16ToUtf8(label::ProcessorLine(*reader)), row.processorLine);
  EXPECT_EQ(base::Utf16ToUtf8(label::MemoryLine(*reader)), row.memoryLine);
  ExpectReportLines(row, ReportOf(*reader).lines);
}

// Row names become part of the test names, so they must be unique and hold only letters, digits
// and underscores, as in Version2_10.
INSTANTIATE_TEST_SUITE_P(Rows, MalformedInputTest, ::testing::ValuesIn(MalformedInputs()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace brask::test
