#pragma once
// Writes report lines to the sink. Labels and numbers are ASCII; the value after a label is
// widened by its origin: SMBIOS strings from the ANSI code page, the decoders' fixed texts
// from code page 1250 (so "®" is always ®).
#include <string>
#include <string_view>

#include "report/DetailReport.h"

namespace brask::report {

//
// The sink is given lines only. Text from outside the program (the adapters' text, a firmware
// string with a line break in it) is split here, once: every break (CR LF, LF or a lone CR)
// ends a line, and what follows the last break is one more line, so a text that ends in a
// break ends in an empty line, as a memo shows such an entry. The program's own texts (labels,
// numbers, the decoders' fixed texts) hold no break and go to the sink as they are.
class ReportOut {
 public:
  explicit ReportOut(ReportSink& sink) : sink_(sink) {}

  // A line of the program's own ASCII text: titles, underlines, label and formatted number.
  void Line(std::string_view ascii);
  // A line, or the lines of a text with line breaks.
  void Line(std::u16string_view text) { Put(text); }
  void Separator() { Line(std::string_view(" ")); }
  // Label followed by a string of the structure (split where it holds line breaks).
  void SmbiosField(std::string_view label, std::string_view value);
  // Label followed by a fixed text of a decoder.
  void DecoderField(std::string_view label, std::string_view value);

 private:
  // Hands `text` to the sink line by line.
  void Put(std::u16string_view text);

  ReportSink& sink_;
  std::u16string line_;  // reused, so that a line costs no allocation
  std::string ascii_;    // the same for lines of printable ASCII
};

}  // namespace brask::report
