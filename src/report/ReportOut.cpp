#include "report/ReportOut.h"

#include "platform/CodePage.h"

namespace brask::report {

namespace {
void AppendAscii(std::u16string& line, std::string_view ascii) {
  for (char c : ascii) line.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
}
}  // namespace

void ReportOut::Line(std::string_view ascii) {
  line_.clear();
  AppendAscii(line_, ascii);
  sink_.AddLine(line_);
}

void ReportOut::SmbiosField(std::string_view label, std::string_view value) {
  line_.clear();
  AppendAscii(line_, label);
  line_ += platform::AnsiToWide(value);
  sink_.AddLine(line_);
}

void ReportOut::DecoderField(std::string_view label, std::string_view value) {
  line_.clear();
  AppendAscii(line_, label);
  line_ += platform::Cp1250ToWide(value);
  sink_.AddLine(line_);
}

}  // namespace brask::report
