// brask report: the detailed report of the second tab, one line per line, UTF-8.
#include <algorithm>
#include <optional>
#include <string>

#include "base/Utf.h"
#include "cli/Commands.h"
#include "graphics/GraphicsAdapters.h"
#include "machine/ReadMachineFacts.h"
#include "report/DetailReport.h"

namespace brask::cli {

namespace {

// Collects the report as UTF-8 text, each line ended by "\n".
class Utf8Sink : public report::ReportSink {
 public:
  void AddLine(std::u16string_view line) override {
    const bool ascii = std::all_of(line.begin(), line.end(), [](char16_t c) { return c < 0x80; });
    if (ascii)
      text.append(line.begin(), line.end());
    else
      text += base::Utf16ToUtf8(line);
    text += '\n';
  }
  void AddAsciiLine(std::string_view line) override {
    text.append(line);
    text += '\n';
  }
  std::string text;
};

// This machine's facts for the checks' section, each source that fails a warning line.
machine::MachineFacts ReadChecks(std::string& warnings) {
  machine::FactsReading reading = machine::ReadMachineFacts();
  for (const std::string& warning : reading.warnings)
    warnings += "brask: warning: " + warning + "\n";
  return std::move(reading.facts);
}

}  // namespace

std::string RunReport(const Options& options, std::string& warnings) {
  if (!options.positional.empty()) throw UsageError("report takes no file name; use --from");
  const auto reader = OpenReader(options, warnings);
  Utf8Sink sink;
  // Room for the whole report at once: a report grown by doubling copies itself and touches
  // twice its pages, the main cost of a large table. Room not written to costs nothing, so
  // the guess is generous (the largest real tables give about 7 bytes per table byte).
  sink.text.reserve(64 * 1024 + 16 * size_t{reader->RawData().Length});
  // A dump file holds no graphics adapters, so with --from the section stays empty; nor does
  // it say anything of this machine's checks, which then are not read or shown.
  report::GraphicsTextSource graphics;
  report::ChecksSection checks;
  std::optional<machine::MachineFacts> facts;
  if (!options.from) {
    graphics = &graphics::GraphicsCardDetails;
    facts = ReadChecks(warnings);
    checks = {true, &*facts};
  }
  report::WriteDetailReport(*reader, sink, graphics, checks);
  return std::move(sink.text);
}

}  // namespace brask::cli
