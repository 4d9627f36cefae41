#include "report/ReportOut.h"

#include "platform/CodePage.h"

namespace brask::report {

void ReportOut::Line(std::string_view ascii) {
  line_.assign(ascii.begin(), ascii.end());  // ASCII widens unchanged
  sink_.AddLine(line_);
}

void ReportOut::SmbiosField(std::string_view label, std::string_view value) {
  line_.assign(label.begin(), label.end());
  line_ += platform::AnsiToWide(value);
  sink_.AddLine(line_);
}

void ReportOut::DecoderField(std::string_view label, std::string_view value) {
  line_.assign(label.begin(), label.end());
  line_ += platform::Cp1250ToWide(value);
  sink_.AddLine(line_);
}

}  // namespace brask::report
