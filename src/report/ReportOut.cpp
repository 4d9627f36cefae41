/*
 * Sends values of printable ASCII to the sink narrow and widens others first. Widened SMBIOS
 * strings then go through Put, which splits them at line breaks, while decoder texts go on whole.
 * The buffers are overwritten by later calls, so a sink must copy a line it wants to keep.
 */
#include "report/ReportOut.h"

#include <algorithm>

#include "platform/CodePage.h"

namespace brask::report {

namespace {

// Printable ASCII is the same in every code page the texts are read in, and holds no break.
bool IsPrintableAscii(std::string_view text) {
  // Bytes from 0x80 up fail whether char is signed (negative) or unsigned (above 0x7E).
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

}  // namespace

void ReportSink::AddAsciiLine(std::string_view line) {
  widened_.assign(line.begin(), line.end());  // ASCII widens unchanged
  AddLine(widened_);
}

void ReportOut::Put(std::u16string_view text) {
  constexpr std::u16string_view kBreaks = u"\r\n";
  size_t start = 0;
  for (size_t at = text.find_first_of(kBreaks); at != std::u16string_view::npos;
       at = text.find_first_of(kBreaks, start)) {
    sink_.AddLine(text.substr(start, at - start));
    // CR LF is skipped as one break: "a\r\nb" gives "a" and "b", with no empty line between them.
    const bool crLf = text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n';
    start = at + (crLf ? 2 : 1);
  }
  sink_.AddLine(text.substr(start));
}

void ReportOut::Line(std::string_view ascii) {
  sink_.AddAsciiLine(ascii);
}

void ReportOut::SmbiosField(std::string_view label, std::string_view value) {
  if (IsPrintableAscii(value)) {
    ascii_.assign(label).append(value);
    sink_.AddAsciiLine(ascii_);
    return;
  }
  line_.assign(label.begin(), label.end());
  line_ += platform::AnsiToWide(value);
  Put(line_);
}

void ReportOut::DecoderField(std::string_view label, std::string_view value) {
  if (IsPrintableAscii(value)) {
    ascii_.assign(label).append(value);
    sink_.AddAsciiLine(ascii_);
    return;
  }
  line_.assign(label.begin(), label.end());
  line_ += platform::Cp1250ToWide(value);
  sink_.AddLine(line_);
}

}  // namespace brask::report
