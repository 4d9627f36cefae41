// brask report: the detailed report of the second tab, one line per line, UTF-8.
#include <string>

#include "cli/Commands.h"
#include "platform/Error.h"
#include "platform/Utf.h"
#include "report/DetailReport.h"

namespace brask::cli {

namespace {

// A report line may hold line breaks (the graphics text ends each of its lines with CR LF);
// on the console every break, CR LF or a lone CR, becomes "\n".
class StreamSink : public ReportSink {
 public:
  explicit StreamSink(std::ostream& out) : out_(out) {}
  void AddLine(std::u16string_view line) override {
    std::string text = Utf16ToUtf8(line);
    size_t to = 0;
    for (size_t from = 0; from < text.size(); ++from) {
      if (text[from] == '\r') {
        text[to++] = '\n';
        if (from + 1 < text.size() && text[from + 1] == '\n') ++from;
      } else {
        text[to++] = text[from];
      }
    }
    text.resize(to);
    text.push_back('\n');
    out_ << text;
  }

 private:
  std::ostream& out_;
};

}  // namespace

void RunReport(const Options& options, std::ostream& out) {
  if (!options.positional.empty()) throw UsageError("report takes no file name; use --from");
  const auto reader = OpenReader(options);
  StreamSink sink(out);
  // A dump file holds no graphics adapters, so with --from the section stays empty.
  GraphicsTextSource graphics;
  if (!options.from)
    graphics = []() -> std::u16string {
      throw Error("the graphics adapter query is not built yet");
    };
  WriteDetailReport(*reader, sink, graphics);
}

}  // namespace brask::cli
