// The report driver: the thirteen sections in their order, and the checks where shown.
#include "report/DetailReport.h"

#include "report/ReportOut.h"
#include "report/ReportSections.h"

namespace brask::report {

void WriteDetailReport(const smbios::TSmbiosReader& reader, ReportSink& sink,
                       const GraphicsTextSource& graphics, const ChecksSection& checks) {
  // One ReportOut serves all the sections, so they share its line buffers. Each section writes
  // straight to the sink, which makes the order of these calls the order of the report.
  report::ReportOut out(sink);
  report::WriteSystemSection(reader, out);
  report::WriteBaseBoardSection(reader, out);
  report::WriteEnclosureSection(reader, out);
  report::WriteBiosSection(reader, out);
  report::WriteOemStringsSection(reader, out);
  report::WriteProcessorSection(reader, out);
  report::WriteMemoryDeviceSection(reader, out);
  report::WriteSystemSlotSection(reader, out);
  report::WriteGraphicsSection(graphics, out);
  // The one call here that can be switched off: without checks.shown it returns before its title,
  // and the graphics section is followed directly by the BIOS languages.
  report::WriteMachineChecksSection(reader, checks, out);
  report::WriteBiosLanguageSection(reader, out);
  report::WritePortConnectorSection(reader, out);
  report::WriteBatterySection(reader, out);
  report::WritePhysicalMemoryArraySection(reader, out);
}

void BuildDetailReport(ReportSink& sink, const GraphicsTextSource& graphics,
                       const ChecksSection& checks) {
  const smbios::TSmbiosReader reader(true);  // an error here leaves the sink untouched
  WriteDetailReport(reader, sink, graphics, checks);
}

}  // namespace brask::report
