/*
 * Joins label and value in one reused buffer and passes the result to the sink, through Put where
 * the text may hold line breaks and directly where it may not.
 */
#include "report/ReportOut.h"

#include "platform/CodePage.h"

namespace brask::report {

void ReportOut::Put(std::u16string_view text) {
  constexpr std::u16string_view kBreaks = u"\r\n";
  size_t start = 0;
  for (size_t at = text.find_first_of(kBreaks); at != std::u16string_view::npos;
       at = text.find_first_of(kBreaks, start)) {
    sink_.AddLine(text.substr(start, at - start));
    // A CR directly before an LF counts as one break, so "a\r\nb" gives two lines, not three.
    const bool crLf = text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n';
    start = at + (crLf ? 2 : 1);
  }
  sink_.AddLine(text.substr(start));
}

void ReportOut::Line(std::string_view ascii) {
  line_.assign(ascii.begin(), ascii.end());  // ASCII widens unchanged
  // The sink gets a view of line_, which the next line overwrites, so a sink that keeps the text
  // must copy it.
  sink_.AddLine(line_);
}

void ReportOut::SmbiosField(std::string_view label, std::string_view value) {
  line_.assign(label.begin(), label.end());
  line_ += platform::AnsiToWide(value);
  Put(line_);
}

void ReportOut::DecoderField(std::string_view label, std::string_view value) {
  line_.assign(label.begin(), label.end());
  line_ += platform::Cp1250ToWide(value);
  sink_.AddLine(line_);
}

}  // namespace brask::report
