#pragma once
// The detailed hardware report of the second tab, independent of any window toolkit.
#include <functional>
#include <string>
#include <string_view>

#include "machine/MachineFacts.h"
#include "smbios/uSmbiosReader.h"

namespace brask::report {

// Receives every report line, in order; no line holds a line break. The Qt memo, the Win32
// memo, stdout and tests are sinks.
class ReportSink {
 public:
  virtual ~ReportSink() = default;
  virtual void AddLine(std::u16string_view line) = 0;
  // A line of printable ASCII (most of a report), which reads the same in every encoding: a
  // sink that keeps UTF-8 takes it as it is, without widening it first. By default widened
  // and handed to AddLine.
  virtual void AddAsciiLine(std::string_view line);

 private:
  std::u16string widened_;  // reused by AddAsciiLine, so that a line costs no allocation
};

// The graphics adapters' detail text (the window passes its GetGraphicsCardDetails), lines
// ended by CR LF; the section holds its lines. Any error it throws is dropped: the section then
// holds only its title, underline and separator.
using GraphicsTextSource = std::function<std::u16string()>;

// The section of what a technician checks before the PC leaves ("PC Checks", after the graphics
// adapters). Not shown for a table from a file, whose report stays as it always was; shown for
// this machine with its facts, or, while they are still being read (the window reads them on a
// worker), with a line that says so.
struct ChecksSection {
  bool shown = false;
  const machine::MachineFacts* facts = nullptr;  // none: still being read
};

// Writes the thirteen sections for an existing reader, and the checks' section where it is
// shown. An error raised by a section leaves the lines written so far with the sink and goes to
// the caller.
void WriteDetailReport(const smbios::TSmbiosReader& reader, ReportSink& sink,
                       const GraphicsTextSource& graphics, const ChecksSection& checks = {});

// Makes this machine's reader (LoadBiosData true), writes the report, frees the reader. If the
// reader cannot be built nothing is written and the error goes to the caller.
void BuildDetailReport(ReportSink& sink, const GraphicsTextSource& graphics,
                       const ChecksSection& checks = {});

}  // namespace brask::report
