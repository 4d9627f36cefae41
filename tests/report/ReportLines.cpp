/*
 * Turns an SMBIOS table into report text that a test can compare line by line. Either ReportOf
 * runs the detail report into a CollectingSink, which stores the lines in the order they come; the
 * raw-data form first puts a reader over the table. SectionOf then cuts one section out of that
 * list, using kTitles to find where the next one starts.
 */
#include "ReportLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "base/Utf.h"
#include "smbios/uSmbiosReader.h"

namespace brask::test {

namespace {
// First lines of the thirteen sections, in report order.
constexpr std::array<std::string_view, 13> kTitles = {
    "System Information",
    "Base Board Information",
    "Enclosure Information",
    "SMBIOS Version ",
    "OEM Strings",
    "Processor Information",
    "Memory Device Information",
    "System Slot Information",
    "Graphics Card Information",
    "BIOS Language Information",
    "Port Connector Information",
    "Battery Information",
    "Physical Memory Array Information",
};

bool IsTitle(const std::string& line) {
  return std::any_of(kTitles.begin(), kTitles.end(), [&](std::string_view t) {
    // The version line goes on with a number, as in "SMBIOS Version 3.0", so it is matched by its
    // start; the other titles must be the whole line.
    return t == "SMBIOS Version " ? line.starts_with(t) : line == t;
  });
}
}  // namespace

void CollectingSink::AddLine(std::u16string_view line) {
  // Every report test checks this: a sink never has to split a line.
  EXPECT_EQ(line.find_first_of(u"\r\n"), std::u16string_view::npos)
      << "a line with a line break reached the sink: " << base::Utf16ToUtf8(line);
  lines.push_back(base::Utf16ToUtf8(line));
}

std::vector<std::string> ReportOf(const smbios::TSmbiosReader& reader,
                                  const report::GraphicsTextSource& graphics) {
  CollectingSink sink;
  report::WriteDetailReport(reader, sink, graphics);
  return sink.lines;
}

std::vector<std::string> ReportOf(const smbios::TRawSMBIOSData& data,
                                  const report::GraphicsTextSource& graphics) {
  const smbios::TSmbiosReader reader(data);
  return ReportOf(reader, graphics);
}

std::vector<std::string> SectionOf(const std::vector<std::string>& report, std::string_view title) {
  auto begin = std::find_if(report.begin(), report.end(), [&](const std::string& line) {
    return title == "SMBIOS Version " ? line.starts_with(title) : line == title;
  });
  if (begin == report.end()) return {};
  // The search starts one line on, since the title itself passes IsTitle and would end the section
  // at once. With no later title the section runs to the end of the report.
  auto end = std::find_if(begin + 1, report.end(), IsTitle);
  return std::vector<std::string>(begin, end);
}

}  // namespace brask::test
