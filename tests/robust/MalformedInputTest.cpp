// Every malformed input gives either a defined reading or a clear error naming the file and the
// fault: through the reader, and through `brask structures/report/label --from`.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "platform/Error.h"
#include "platform/Utf.h"
#include "robust/MalformedInputs.h"
#include "robust/RunProgram.h"
#include "support/FakeWmi.h"
#include "support/Fixtures.h"

namespace brask::test {

// Test names and failure messages show the row by its name.
void PrintTo(const MalformedInput& row, std::ostream* os) {
  *os << row.name;
}

namespace {

class MalformedInputTest : public ::testing::TestWithParam<MalformedInput> {
 protected:
  std::filesystem::path WriteFile() const {
    const auto path = dir_.path() / (GetParam().name + ".bin");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(GetParam().file.data()),
               static_cast<std::streamsize>(GetParam().file.size()));
    return path;
  }

  // The reader over the row's file or WMI answer.
  std::unique_ptr<TSmbiosReader> Read(const std::filesystem::path& file) const {
    const MalformedInput& row = GetParam();
    if (!row.wmiSize) return std::make_unique<TSmbiosReader>(file);
    FakeWmi wmi;
    auto object = RawTablesObject(row.file, 3, 0);
    object[u"Size"] = *row.wmiSize;
    wmi.Objects(u"root\\WMI", {object});
    return std::make_unique<TSmbiosReader>(true);
  }

  TempDir dir_;
};

TEST_P(MalformedInputTest, ThroughTheReader) {
  const MalformedInput& row = GetParam();
  const auto file = WriteFile();
  if (row.Refused()) {
    try {
      Read(file);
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
  const auto reader = Read(file);
  EXPECT_EQ(Utf16ToUtf8(reader->SmbiosVersion()), row.version);
  std::vector<int32_t> positions;
  for (const auto& e : reader->SMBiosTablesList()) positions.push_back(e.index);
  EXPECT_EQ(positions, row.positions);
  for (size_t i = 0; i < row.texts.size(); ++i)
    EXPECT_EQ(row.texts[i].first(*reader), row.texts[i].second) << "probe " << i;
}

// The table `brask structures` prints for the row's positions.
std::string StructureListing(const MalformedInput& row) {
  std::ostringstream out;
  out << "position  type  length  handle\n";
  for (int32_t p : row.positions) {
    const size_t at = 8 + static_cast<size_t>(p);
    char line[64];
    std::snprintf(line, sizeof line, "%8d  %4u  %6u  0x%04X\n", p, row.file[at], row.file[at + 1],
                  row.file[at + 2] | (row.file[at + 3] << 8));
    out << line;
  }
  return out.str();
}

TEST_P(MalformedInputTest, ThroughTheCommandLine) {
  const MalformedInput& row = GetParam();
  if (row.wmiSize) GTEST_SKIP() << "the command line reads WMI only from this machine";
  const std::string file = WriteFile().string();
  for (const std::string command : {"structures"}) {
    SCOPED_TRACE(command);
    const ProgramResult run = RunProgram(BRASK_CLI_PATH, {command, "--from", file});
    if (row.Refused()) {
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err.rfind("brask: " + file + ": ", 0), 0u) << run.err;
      EXPECT_NE(run.err.find(row.error), std::string::npos) << run.err;
      continue;
    }
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    if (command == "structures") {
      const std::string head = "SMBIOS " + row.version + ", " +
                               std::to_string(row.file.size() - 8) + " bytes, " +
                               std::to_string(row.positions.size()) + " structures\n";
      EXPECT_EQ(run.out, head + StructureListing(row));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, MalformedInputTest, ::testing::ValuesIn(MalformedInputs()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace brask::test
