// The graphics adapters' detail text, between the slots and the BIOS languages.
#include <string>

#include "platform/Com.h"
#include "report/ReportSections.h"

namespace brask::report {

void WriteGraphicsSection(const GraphicsTextSource& graphics, ReportOut& out) {
  out.Line("Graphics Card Information");
  out.Line("--------------------------");
  // The adapter query may fail in many ways (no WMI, no driver, no permission); the report is
  // still worth having, so any failure of the source leaves the section empty.
  std::u16string text;
  bool haveText = false;
  try {
    platform::ComScope com;
    if (graphics) {
      text = graphics();
      haveText = true;
    }
  } catch (...) {
  }
  // The text's lines one by one: five per adapter, the fifth empty, and the empty line after
  // the text's last line break. No adapter at all still gives that one empty line. A failing
  // sink is not the source's failure, so it is not dropped here.
  if (haveText) out.Line(std::u16string_view(text));
  out.Separator();
}

}  // namespace brask::report
