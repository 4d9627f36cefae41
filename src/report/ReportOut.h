#pragma once
// Writes report lines to the sink. Labels and numbers are ASCII; the value after a label is
// widened by its origin: SMBIOS strings from the ANSI code page, the decoders' fixed texts
// from code page 1250 (so "®" is always ®).
#include <string>
#include <string_view>

#include "report/DetailReport.h"

namespace brask::report {

class ReportOut {
 public:
  explicit ReportOut(ReportSink& sink) : sink_(sink) {}

  // A line of ASCII text: titles, underlines, label and formatted number.
  void Line(std::string_view ascii);
  void Line(std::u16string_view text) { sink_.AddLine(text); }
  void Separator() { Line(std::string_view(" ")); }
  // Label followed by a string of the structure.
  void SmbiosField(std::string_view label, std::string_view value);
  // Label followed by a fixed text of a decoder.
  void DecoderField(std::string_view label, std::string_view value);

 private:
  ReportSink& sink_;
  std::u16string line_;  // reused, so that a line costs no allocation
};

}  // namespace brask::report
