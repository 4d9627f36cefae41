#pragma once
// Report lines as UTF-8 text, and the cut of one section out of them.
#include <string>
#include <string_view>
#include <vector>

#include "report/DetailReport.h"
#include "smbios/SmbiosTypes.h"

namespace brask::test {

// Keeps every line it gets, as UTF-8.
class CollectingSink : public report::ReportSink {
 public:
  void AddLine(std::u16string_view line) override;
  std::vector<std::string> lines;
};

std::vector<std::string> ReportOf(const smbios::TSmbiosReader& reader,
                                  const report::GraphicsTextSource& graphics = {});
std::vector<std::string> ReportOf(const smbios::TRawSMBIOSData& data,
                                  const report::GraphicsTextSource& graphics = {});

// The lines from the section whose first line is `title` (or starts with it, for "SMBIOS
// Version") up to the next section's first line. Empty when the section is not there.
std::vector<std::string> SectionOf(const std::vector<std::string>& report, std::string_view title);

}  // namespace brask::test
