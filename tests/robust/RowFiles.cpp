/*
 * Writes a row's bytes to a dump file and gathers a reader's detail report in UTF-8.
 */
#include "robust/RowFiles.h"

#include <fstream>

#include "base/Utf.h"
#include "report/DetailReport.h"

namespace brask::test {

namespace {

class TextSink : public report::ReportSink {
 public:
  void AddLine(std::u16string_view line) override {
    report.lines.push_back(base::Utf16ToUtf8(line));
    // Lines "A" and "B" give "A\nB\n"; the entries in lines stay without the newline.
    report.text += report.lines.back() + "\n";
  }
  ReportText report;
};

}  // namespace

std::filesystem::path WriteRowFile(const TempDir& dir, const MalformedInput& row) {
  const auto path = dir.path() / (row.name + ".bin");
  // The temporary stream closes when this statement ends, so the bytes are flushed before the path
  // is returned.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(row.file.data()),
             static_cast<std::streamsize>(row.file.size()));
  return path;
}

ReportText ReportOf(const smbios::TSmbiosReader& reader) {
  TextSink sink;
  report::WriteDetailReport(reader, sink, report::GraphicsTextSource());
  return sink.report;
}

}  // namespace brask::test
