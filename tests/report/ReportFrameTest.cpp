// The frame of the report: section order, absent kinds, version gates, errors, the graphics
// source and the text of the lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "ReportLines.h"
#include "base/Error.h"
#include "platform/CodePage.h"
#include "smbios/uSmbiosReader.h"
#include "support/FakeWmi.h"
#include "support/TableBuilder.h"

namespace brask::test {
namespace {

// What every table without any of the reported structures gives, after the version line.
const std::vector<std::string> kEmptyAfterSystem = {
    "Base Board Information", "No Base Board Info was found", " ",
    "Enclosure Information",  "No Enclosure Info was found",  " ",
};
// This section has no not-found line: without a BIOS structure it still writes its fields, with
// empty strings and the values that zeros give.
const std::vector<std::string> kEmptyBios = {
    // Absent fields read as 0: segment 0, ROM size (0 + 1) x 64, and 0 is not FFh.
    "Bios Information",
    "Vendor        ",
    "Version       ",
    "Start Segment 0000",
    "ReleaseDate   ",
    "Bios Rom Size 64 k",
    "System BIOS Major Release 0",
    "System BIOS Minor Release 0",
    "Embedded Controller Firmware Major Release 0",
    "Embedded Controller Firmware Minor Releasee 0",
    " ",
};
// The spacing differs between sections and is compared exactly: here only the processor and
// graphics sections end in " ". Graphics has no not-found line either, because its content comes
// from a text source and not from the table; without text only the heading, the dashes and the " "
// remain.
const std::vector<std::string> kEmptyTail = {
    "Processor Information",
    "No Processor Info was found",
    " ",
    "Memory Device Information",
    "-------------------------",
    "No Memory Device Info was found",
    "System Slot Information",
    "--------------------------",
    "No System Slot  Info was found",
    "Graphics Card Information",
    "--------------------------",
    " ",
    "BIOS Language Information",
    "No BIOS Language Info was found",
    "Port Connector Information",
    "--------------------------",
    "No Port Connector Info was found",
    "Battery Information",
    "-------------------",
    "No Battery Info was found",
    "Physical Memory Array Information",
    "--------------------------------",
    "No Physical Memory Array Info was found",
};

// Flattens the pieces in the order given, so an expected report reads section by section.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(ReportFrame, TableWithoutReportedStructuresWritesEveryNotFoundLine) {
  TableBuilder t;
  // The table is not empty, but its one structure is of a kind the report leaves out, so each
  // lookup for a reported kind must come back with nothing.
  t.Add(Structure(32, 0x0B, 0x0020)).End();  // a boot-information structure only
  // SKU Number and Family are here because version 2.7 passes their "2.4" gate, although no system
  // structure exists. The gate depends on the version alone.
  const std::vector<std::string> system = {
      "System Information", "Manufacter    ", "Product Name  ",
      "Version       ",     "Serial Number ", "UUID          00000000000000000000000000000000",
      "SKU Number    ",     "Family        ", " ",
  };
  EXPECT_EQ(ReportOf(t.Data(2, 7)),
            Join({system, kEmptyAfterSystem, {"SMBIOS Version 2.7"}, kEmptyBios, kEmptyTail}));
}

// A default-constructed table has version 0.0, which as text is below each gate. Compared with the
// test before, the system section loses SKU Number and Family; apart from the version line, the
// rest is the same.
TEST(ReportFrame, NoTableAtAllFailsEveryGate) {
  const std::vector<std::string> system = {
      "System Information",
      "Manufacter    ",
      "Product Name  ",
      "Version       ",
      "Serial Number ",
      "UUID          00000000000000000000000000000000",
      " ",
  };
  EXPECT_EQ(ReportOf(smbios::TRawSMBIOSData{}),
            Join({system, kEmptyAfterSystem, {"SMBIOS Version 0.0"}, kEmptyBios, kEmptyTail}));
}

// One structure of each kind that carries gated lines, long enough for every gated field.
smbios::TRawSMBIOSData GatedTable(uint8_t major, uint8_t minor) {
  // The lengths reach past each gated field, so a line that is absent from the report was held
  // back by the version and not by a short structure. The values are chosen to be recognised in
  // the output: 4 cores, 8 threads, segment 0001h and bus 3Ah, which is 58.
  TableBuilder t;
  t.Add(Structure(1, 0x1B, 0x0100));
  t.Add(Structure(4, 0x2A, 0x0400).Byte(0x23, 4).Byte(0x24, 4).Byte(0x25, 8));
  t.Add(Structure(9, 0x11, 0x0900).Word(0x0D, 0x0001).Byte(0x0F, 0x3A));
  t.End();
  return t.Data(major, minor);
}

// Matches a prefix, so callers can pass a label alone to ask whether the line exists, or a label
// with its value to check both.
bool HasLineStarting(const std::vector<std::string>& lines, std::string_view start) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.starts_with(start); });
}

TEST(ReportFrame, VersionGatesCompareTheVersionAsText) {
  // The core lines need two gates at once: 2.4 passes "2.3" but fails "2.5", so it shows the
  // serial number without the core counts. Version 2.10 fails all of them, since '1' is below '3'.
  const struct {
    uint8_t major, minor;
    bool skuAndFamily;     // "2.4"
    bool processorSerial;  // "2.3"
    bool coreCounts;       // "2.3" and "2.5"
    bool segmentAndBus;    // "2.6"
  } cases[] = {
      {2, 3, false, true, false, false},   {2, 4, true, true, false, false},
      {2, 5, true, true, true, false},     {2, 6, true, true, true, true},
      {2, 10, false, false, false, false},  // "2.10" is below "2.3" as text
      {3, 0, true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
    const auto report = ReportOf(GatedTable(c.major, c.minor));
    const auto system = SectionOf(report, "System Information");
    const auto processor = SectionOf(report, "Processor Information");
    const auto slots = SectionOf(report, "System Slot Information");
    // Comparing with the flag checks both directions: the line must be there when the gate is
    // passed and must be missing when it is not.
    EXPECT_EQ(HasLineStarting(system, "SKU Number    "), c.skuAndFamily);
    EXPECT_EQ(HasLineStarting(system, "Family        "), c.skuAndFamily);
    EXPECT_EQ(HasLineStarting(processor, "Serial Number      "), c.processorSerial);
    EXPECT_EQ(HasLineStarting(processor, "Part Number        "), c.processorSerial);
    EXPECT_EQ(HasLineStarting(processor, "Core Count         4"), c.coreCounts);
    EXPECT_EQ(HasLineStarting(processor, "Threads Count      8"), c.coreCounts);
    EXPECT_EQ(HasLineStarting(processor, "Processor Characteristics "), c.coreCounts);
    EXPECT_EQ(HasLineStarting(slots, "Segment Group Number 0001"), c.segmentAndBus);
    EXPECT_EQ(HasLineStarting(slots, "Bus Number           58"), c.segmentAndBus);
  }
}

// Fails on the line it is told to, after keeping the ones before.
class FailingSink : public CollectingSink {
 public:
  explicit FailingSink(std::string failAt) : failAt_(std::move(failAt)) {}
  void AddLine(std::u16string_view line) override {
    // The base class stores the line before the check, so the line that fails is kept as well. The
    // check also relies on this order, because it reads the line back from `lines`.
    CollectingSink::AddLine(line);
    if (lines.back() == failAt_) throw std::runtime_error("memo is gone");
  }

 private:
  std::string failAt_;
};

TEST(ReportFrame, AnErrorInASectionKeepsTheLinesWrittenBeforeIt) {
  TableBuilder t;
  t.Add(Structure(4, 0x2A, 0x0400)).End();
  // The same reader serves the failing run and the complete run below, so both reports come from
  // identical data.
  const smbios::TSmbiosReader reader(t.Data(2, 7));
  FailingSink sink("Processor Information");
  // The sink's own exception must come out of the report unchanged in type; it is not swallowed
  // the way a failing graphics source is.
  EXPECT_THROW(report::WriteDetailReport(reader, sink, {}), std::runtime_error);
  const auto whole = ReportOf(reader);
  const auto failedAt = std::find(whole.begin(), whole.end(), "Processor Information");
  // Must stop the test here if the line is missing, because failedAt + 1 below would then step
  // past the end.
  ASSERT_NE(failedAt, whole.end());
  // The + 1 takes in the failing line itself, which the sink had stored before it threw.
  EXPECT_EQ(sink.lines, std::vector<std::string>(whole.begin(), failedAt + 1));
}

// The connection fails while the table is being fetched, before the first line is written, so the
// caller gets an exception and an untouched sink rather than half a report.
TEST(ReportFrame, ReaderThatCannotBeBuiltWritesNothing) {
  FakeWmi wmi;
  wmi.state().failConnect = "access denied";
  CollectingSink sink;
  EXPECT_ANY_THROW(report::BuildDetailReport(sink, {}));
  EXPECT_TRUE(sink.lines.empty());
}

// Goes the whole way from the WMI object to the lines, unlike the tests that hand a table to
// ReportOf. The version in the report, 2.8, is the pair given to RawTablesObject.
TEST(ReportFrame, BuildsFromThisMachinesTable) {
  TableBuilder t;
  t.Add(Structure(1, 0x1B, 0x0100).Byte(0x04, 1).Strings({"Brask"})).End();
  FakeWmi wmi;
  wmi.Objects(u"root\\WMI", {RawTablesObject(t.Bytes(), 2, 8)});
  CollectingSink sink;
  report::BuildDetailReport(sink, [] { return std::u16string(u"NAME: Test\r\n"); });
  EXPECT_EQ(SectionOf(sink.lines, "System Information").at(1), "Manufacter    Brask");
  EXPECT_EQ(SectionOf(sink.lines, "SMBIOS Version ").at(0), "SMBIOS Version 2.8");
  // The source text ends in a line break, which leaves an empty line after "NAME: Test"; the " "
  // after that is the section's own end.
  EXPECT_EQ(SectionOf(sink.lines, "Graphics Card Information"),
            std::vector<std::string>({"Graphics Card Information", "--------------------------",
                                      "NAME: Test", "", " "}));
}

// The sinks get lines, never a line break: the adapters' text is split here, once. A memo shows
// a text that ends in a line break with an empty line after it, and so does the report.
TEST(GraphicsSection, SplitsTheSourceTextIntoLines) {
  // CR LF counts as one break, and a CR or LF alone as one too. In "a\r\r\nb" the first CR ends
  // "a", the CR LF pair ends an empty line, and "b" is the rest. A text with n breaks therefore
  // gives n + 1 lines, and the empty text gives one.
  const struct {
    const char* what;
    std::u16string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"no adapter: the empty text is one empty line", u"", {""}},
      {"two adapters' blocks and the line after the last break",
       u"NAME: A\r\nTYPE: B\r\n\r\nNAME: C\r\n",
       {"NAME: A", "TYPE: B", "", "NAME: C", ""}},
      {"LF and a lone CR end a line too", u"a\nb\rc", {"a", "b", "c"}},
      {"a lone CR before CR LF is a line of its own", u"a\r\r\nb", {"a", "", "b"}},
      {"a text without a break", u"NAME: A", {"NAME: A"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto report = ReportOf(smbios::TRawSMBIOSData{}, [&] { return c.text; });
    std::vector<std::string> expected = {"Graphics Card Information", "--------------------------"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    expected.push_back(" ");
    EXPECT_EQ(SectionOf(report, "Graphics Card Information"), expected);
  }
}

// A firmware string with a line break in it is shown as two lines, as a memo shows it.
TEST(ReportText, AStringWithALineBreakIsTwoLines) {
  TableBuilder t;
  // The second half of the manufacturer becomes a line without label or padding, and the product
  // name moves down by one.
  t.Add(Structure(1, 0x1B, 0x0100).Byte(0x04, 1).Byte(0x05, 2).Strings({"Brask\r\nSerwis", "X"}));
  t.End();
  const auto system = SectionOf(ReportOf(t.Data(2, 8)), "System Information");
  // The range below ends at begin() + 4, which is valid only with at least four lines.
  ASSERT_GE(system.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(system.begin() + 1, system.begin() + 4),
            std::vector<std::string>({"Manufacter    Brask", "Serwis", "Product Name  X"}));
}

// A failed source is not the same as an empty text: the empty text gives one empty line between
// the dashes and the " ", a failure gives none.
TEST(GraphicsSection, DropsAFailingSourceAndGoesOn) {
  const std::vector<std::string> emptySection = {"Graphics Card Information",
                                                 "--------------------------", " "};
  // The thrown int gets past any handler for exception classes, so only a catch-all can stop it.
  const report::GraphicsTextSource failing[] = {
      []() -> std::u16string { throw base::Error("WMI is not available"); },
      []() -> std::u16string { throw 42; },  // not even an exception class
      report::GraphicsTextSource(),          // no source at all
  };
  for (const auto& source : failing) {
    const auto report = ReportOf(smbios::TRawSMBIOSData{}, source);
    EXPECT_EQ(SectionOf(report, "Graphics Card Information"), emptySection);
    // This is the last line of the last section, so it shows that the sections after the graphics
    // were still written.
    EXPECT_EQ(report.back(), "No Physical Memory Array Info was found");
  }
}

TEST(ReportText, SmbiosStringsFollowTheAnsiCodePageAndFixedTextsStayCp1250) {
  TableBuilder t;
  // Manufacturer "Krąg" in cp1250 bytes; family 0Bh has the fixed text with "®".
  t.Add(Structure(4, 0x2A, 0x0400).Byte(0x07, 1).Byte(0x06, 0x0B).Strings({"Kr\xB9g"}));
  t.End();
  // Both blocks below use the same bytes, so any difference in the manufacturer comes from the
  // code page alone.
  const auto data = t.Data(2, 7);
  {
    // Each code page is limited to its own block, so the two settings don't overlap.
    platform::ScopedAnsiCodePage cp1250(1250);
    const auto cpu = SectionOf(ReportOf(data), "Processor Information");
    EXPECT_EQ(cpu.at(1), "Manufacter         Krąg");
    EXPECT_EQ(cpu.at(4), "Familiy            Intel® Pentium® processor");
  }
  {
    // The same bytes are not UTF-8: the bad byte shows as U+FFFD, and the line stays.
    platform::ScopedAnsiCodePage utf8(platform::kCodePageUtf8);
    const auto cpu = SectionOf(ReportOf(data), "Processor Information");
    EXPECT_EQ(cpu.at(1), "Manufacter         Kr\uFFFDg");
    // The family text has a "®" that does not come from the table, and it must stay the same under
    // either code page.
    EXPECT_EQ(cpu.at(4), "Familiy            Intel® Pentium® processor");
  }
}

}  // namespace
}  // namespace brask::test
