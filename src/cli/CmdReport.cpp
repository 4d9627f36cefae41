// brask report: the detailed report of the second tab, one line per line, UTF-8.
#include <algorithm>
#include <string>

#include "base/Utf.h"
#include "cli/Commands.h"
#include "graphics/GraphicsAdapters.h"
#include "report/DetailReport.h"

namespace brask::cli {

namespace {

// Collects the report as UTF-8 text, each line ended by "\n".
class Utf8Sink : public report::ReportSink {
 public:
  void AddLine(std::u16string_view line) override {
    const bool ascii = std::all_of(line.begin(), line.end(), [](char16_t c) { return c < 0x80; });
    if (ascii)
      text_.append(line.begin(), line.end());
    else
      text_ += base::Utf16ToUtf8(line);
    text_ += '\n';
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace

void RunReport(const Options& options, std::ostream& out, std::ostream& warnings) {
  if (!options.positional.empty()) throw UsageError("report takes no file name; use --from");
  const auto reader = OpenReader(options, warnings);
  Utf8Sink sink;
  // A dump file holds no graphics adapters, so with --from the section stays empty.
  report::GraphicsTextSource graphics;
  if (!options.from) graphics = &graphics::GraphicsCardDetails;
  report::WriteDetailReport(*reader, sink, graphics);
  out << sink.text();
}

}  // namespace brask::cli
