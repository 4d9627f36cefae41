// `brask report`: this machine's table and adapters, or a dump file without adapters.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/Commands.h"
#include "support/FakeWmi.h"
#include "support/Fixtures.h"
#include "support/TableBuilder.h"

namespace brask::cli {
namespace {

using test::FakeWmi;
using test::Structure;
using test::TableBuilder;

// Splits at the line feed alone, so a carriage return would stay in the line. Empty lines are
// kept, but a final line break adds no extra one.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Ends at the next section's heading, which the report writes even for a table without BIOS
// languages, like the ones built here. Without the graphics heading both searches give end() and
// the result is empty.
std::vector<std::string> GraphicsSection(const std::vector<std::string>& lines) {
  const auto begin = std::find(lines.begin(), lines.end(), "Graphics Card Information");
  const auto end = std::find(begin, lines.end(), "BIOS Language Information");
  return std::vector<std::string>(begin, end);
}

// The table comes from root\WMI and the adapters from root\CIMV2, so both answers are set up
// before the command runs.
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
  // The adapter gives four lines and two empty ones after them; the " " then closes the section.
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
  // The heading, the dashes and the separator do not depend on the adapters.
  EXPECT_EQ(GraphicsSection(lines), std::vector<std::string>({"Graphics Card Information",
                                                              "--------------------------", " "}));
  // The last line of a report on a table without a memory array; reaching it shows that the report
  // went on past the failed query.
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
  // No connection was made, so neither the table nor the adapters of this machine were asked for.
  EXPECT_TRUE(wmi.state().connects.empty());
}

// A dump file is named through options.from; a positional argument is refused, not taken as the
// file to read.
TEST(ReportCommand, TakesNoFileName) {
  cli::Options options;
  options.positional = {"table.bin"};
  std::string warnings;
  EXPECT_THROW(cli::RunReport(options, warnings), cli::UsageError);
}

}  // namespace
}  // namespace brask::cli
