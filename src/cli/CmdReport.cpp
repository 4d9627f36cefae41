// brask report: the detailed report of the second tab, one line per line, UTF-8.
#include <algorithm>
#include <string>

#include "base/Utf.h"
#include "cli/Commands.h"
#include "graphics/GraphicsAdapters.h"
#include "report/DetailReport.h"

namespace brask::cli {

namespace {

// Collects the report as UTF-8 text, one line per line. A report line may hold line breaks
// (the graphics text ends each of its lines with CR LF); on the console every break, CR LF or a
// lone CR, becomes "\n".
class Utf8Sink : public report::ReportSink {
 public:
  void AddLine(std::u16string_view line) override {
    const bool ascii = std::all_of(line.begin(), line.end(), [](char16_t c) { return c < 0x80; });
    const size_t start = text_.size();
    if (ascii)
      text_.append(line.begin(), line.end());
    else
      text_ += base::Utf16ToUtf8(line);
    if (text_.find('\r', start) != std::string::npos) UnifyLineBreaks(start);
    text_ += '\n';
  }
  const std::string& text() const { return text_; }

 private:
  void UnifyLineBreaks(size_t from) {
    size_t to = from;
    for (size_t i = from; i < text_.size(); ++i) {
      if (text_[i] == '\r') {
        text_[to++] = '\n';
        if (i + 1 < text_.size() && text_[i + 1] == '\n') ++i;
      } else {
        text_[to++] = text_[i];
      }
    }
    text_.resize(to);
  }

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
