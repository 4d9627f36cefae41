// `brask report`: this machine's table and adapters, or a dump file without adapters.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "base/Utf.h"
#include "cli/Commands.h"
#include "platform/CodePage.h"
#include "report/DetailReport.h"
#include "smbios/DumpFile.h"
#include "support/FakeWmi.h"
#include "support/Fixtures.h"
#include "support/TableBuilder.h"

namespace brask::cli {
namespace {

using test::FakeWmi;
using test::Structure;
using test::TableBuilder;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Up to the next section: this machine's checks, or, for a table from a file, the BIOS
// languages.
std::vector<std::string> GraphicsSection(const std::vector<std::string>& lines) {
  const auto begin = std::find(lines.begin(), lines.end(), "Graphics Card Information");
  const auto end = std::find_if(begin, lines.end(), [](const std::string& line) {
    return line == "PC Checks" || line == "BIOS Language Information";
  });
  return std::vector<std::string>(begin, end);
}

TEST(ReportCommand, ThisMachinePrintsTheAdaptersWithPlainLineBreaks) {
  TableBuilder t;
  t.Add(Structure(1, 0x1B, 0x0100).Byte(0x04, 1).Strings({"Brask"})).End();
  FakeWmi wmi;
  wmi.Objects(u"root\\WMI", {test::RawTablesObject(t.Bytes(), 3, 0)});
  wmi.Objects(u"root\\CIMV2", {{{u"Name", u"Intel(R) UHD Graphics 620"},
                                {u"AdapterDACType", u"Internal"},
                                {u"AdapterRAM", int64_t{1073741824}},
                                {u"PNPDeviceID", u"PCI\\VEN_8086&DEV_5917"}}});
  std::string warnings;
  const std::string out = cli::RunReport(cli::Options{}, warnings);
  EXPECT_EQ(warnings, "");
  EXPECT_EQ(out.find('\r'), std::string::npos);
  const auto lines = Lines(out);
  EXPECT_EQ(lines.at(1), "Manufacter    Brask");
  const auto checks = std::find(lines.begin(), lines.end(), "PC Checks");
  EXPECT_NE(checks, lines.end()) << "this machine's checks, after the adapters";
  EXPECT_NE(std::find(checks, lines.end(), "BIOS Language Information"), lines.end());
  EXPECT_EQ(GraphicsSection(lines),
            std::vector<std::string>({"Graphics Card Information", "--------------------------",
                                      "NAME: Intel(R) UHD Graphics 620", "TYPE: Internal",
                                      "AdapterRAM: 1073741824",
                                      "PNPDeviceID: PCI\\VEN_8086&DEV_5917", "", "", " "}));
}

TEST(ReportCommand, AFailingAdapterQueryLeavesTheSectionEmpty) {
  TableBuilder t;
  t.End();
  FakeWmi wmi;
  wmi.Objects(u"root\\WMI", {test::RawTablesObject(t.Bytes(), 3, 0)});
  // An adapter name that is no text makes the adapter query fail.
  wmi.Objects(u"root\\CIMV2", {{{u"Name", std::vector<int64_t>{1, 2}}}});
  std::string warnings;
  const auto lines = Lines(cli::RunReport(cli::Options{}, warnings));
  EXPECT_EQ(GraphicsSection(lines), std::vector<std::string>({"Graphics Card Information",
                                                              "--------------------------", " "}));
  EXPECT_EQ(lines.back(), "No Physical Memory Array Info was found");
}

TEST(ReportCommand, DumpFileHasNoGraphicsText) {
  BRASK_REQUIRE_FIXTURES();
  FakeWmi wmi;  // answers nothing: the command must not ask it
  cli::Options options;
  options.from = test::Fixture("Asus-UX307LA.bin");
  std::string warnings;
  const auto lines = Lines(cli::RunReport(options, warnings));
  EXPECT_EQ(lines.front(), "System Information");
  EXPECT_EQ(GraphicsSection(lines), std::vector<std::string>({"Graphics Card Information",
                                                              "--------------------------", " "}));
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "PC Checks"), lines.end())
      << "nothing of this machine is read or shown";
  EXPECT_TRUE(wmi.state().connects.empty());
}

// The report as the window's memo gets it: every line widened, then each made UTF-8. A line
// that holds a break breaks the sinks' contract.
std::string WindowReport(const smbios::TSmbiosReader& reader) {
  struct Memo : report::ReportSink {
    void AddLine(std::u16string_view line) override {
      EXPECT_EQ(line.find_first_of(u"\r\n"), std::u16string_view::npos) << base::Utf16ToUtf8(line);
      text += base::Utf16ToUtf8(line);
      text += '\n';
    }
    std::string text;
  } memo;
  report::WriteDetailReport(reader, memo, {});
  return memo.text;
}

// `brask report` takes lines of printable ASCII as they are and widens only the others: the
// same text as the window's, on every real table and on strings that need the long way (letters
// of the code page, a tab, line breaks inside a string), in a one-byte code page and in UTF-8.
TEST(ReportCommand, TheSameTextAsTheWindowShows) {
  const test::TempDir dir;
  std::vector<std::filesystem::path> tables = test::FixtureFiles();
  TableBuilder t;
  t.Add(Structure(1, 0x1B, 0x0100)
            .Byte(0x04, 1)
            .Byte(0x05, 2)
            .Byte(0x06, 3)
            .Byte(0x07, 4)
            .Strings({"Za\xBF\xF3\xB3\xE6 \xC5\xBC", "tab\there", "one\r\ntwo\rthree\n", "~ }"}))
      .End();
  tables.push_back(dir.path() / "awkward.bin");
  smbios::SaveDumpFile(tables.back(), t.Data(3, 0));
  for (const unsigned codePage : {1250u, 65001u}) {
    const platform::ScopedAnsiCodePage ansi(codePage);
    for (const auto& table : tables) {
      SCOPED_TRACE(table.filename().string() + " in code page " + std::to_string(codePage));
      cli::Options options;
      options.from = table;
      std::string warnings;
      EXPECT_EQ(cli::RunReport(options, warnings), WindowReport(smbios::TSmbiosReader(table)));
    }
  }
}

TEST(ReportCommand, TakesNoFileName) {
  cli::Options options;
  options.positional = {"table.bin"};
  std::string warnings;
  EXPECT_THROW(cli::RunReport(options, warnings), cli::UsageError);
}

}  // namespace
}  // namespace brask::cli
