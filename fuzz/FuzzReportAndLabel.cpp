// The whole detailed report, the label lines and the JSON inventory over a reader of arbitrary
// table bytes, under the ANSI code page and number separators the input picks. They must come
// out whatever the table holds: any exception is a finding, and so is a document that does not
// parse as JSON.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "TableInput.h"
#include "base/Error.h"
#include "inventory/InventoryDocument.h"
#include "label/LabelFile.h"
#include "label/LabelSummary.h"
#include "platform/CodePage.h"
#include "platform/Locale.h"
#include "report/DetailReport.h"
#include "smbios/uSmbiosReader.h"

namespace {

using namespace brask;

// Single-byte, UTF-8, a double-byte Chinese code page and plain ASCII.
constexpr unsigned kCodePages[] = {1250, platform::kCodePageUtf8, 936, 20127};
const platform::NumberSeparators kSeparators[] = {
    {u".", u","}, {u",", u"\u00A0"}, {u",", u"."}, {u".", u""}};

bool WellFormedUtf16(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == 0) return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

class CheckingSink : public report::ReportSink {
 public:
  void AddLine(std::u16string_view line) override {
    FUZZ_CHECK(WellFormedUtf16(line));
    // Whatever line breaks the table's strings hold, the report splits them: a sink never has to.
    FUZZ_CHECK(line.find_first_of(u"\r\n") == std::u16string_view::npos);
    ++lines;
  }
  size_t lines = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::TableInput input = fuzz::SplitTableInput(std::span<const uint8_t>(data, size));
  const platform::ScopedAnsiCodePage codePage(kCodePages[input.options & 3]);
  const platform::ScopedNumberSeparators separators(kSeparators[(input.options >> 2) & 3]);
  const smbios::TSmbiosReader reader(input.raw);

  CheckingSink sink;
  const bool graphicsFails = input.options & 0x10;
  const report::GraphicsTextSource graphics = [graphicsFails]() -> std::u16string {
    if (graphicsFails) throw base::Error("no adapters");
    return u"NAME: Adapter\r\nTYPE: X\r\n";
  };
  try {
    report::WriteDetailReport(reader, sink, graphics);
  } catch (const std::exception& e) {
    // No table content stops the report: even a battery date that is no date only leaves its
    // line empty.
    std::fprintf(stderr, "the report raised: %s\n", e.what());
    std::abort();
  }
  // Every structure adds a bounded number of lines (an OEM or language structure at most 255
  // strings), and each line break in a string one more wherever the string is shown; more means
  // a runaway loop.
  const size_t breaks = static_cast<size_t>(
      std::count_if(input.raw.SMBIOSTableData.begin(), input.raw.SMBIOSTableData.end(),
                    [](uint8_t b) { return b == '\r' || b == '\n'; }));
  FUZZ_CHECK(sink.lines <= (200 + 300 * reader.SMBiosTablesList().size()) * (1 + breaks));

  // The label lines as the window fills them, and the file the button writes from them.
  const std::u16string processor = label::ProcessorLine(reader);
  const std::u16string memory = label::MemoryLine(reader);
  FUZZ_CHECK(WellFormedUtf16(processor) && WellFormedUtf16(memory));
  FUZZ_CHECK(processor.starts_with(u"Procesor: ") == reader.HasProcessorInfo());
  FUZZ_CHECK(memory.starts_with(u"Pamięć: ") == reader.HasMemoryDeviceInfo());
  const std::string file = label::EncodeLabelFile({processor, memory, u"Karta graficzna: "});
  FUZZ_CHECK(file.ends_with("Karta graficzna: \r\n"));
  FUZZ_CHECK(file.starts_with("\xEF\xBB\xBF") ==
             (platform::AnsiCodePage() == platform::kCodePageUtf8));

  // The inventory document, in the layout the input picks; adapters that fail leave a list.
  const inventory::AdapterSource adapters =
      [graphicsFails]() -> std::vector<graphics::GraphicsAdapterInfo> {
    if (graphicsFails) throw base::Error("no adapters");
    return {};
  };
  const auto layout =
      (input.options & 0x20) ? inventory::Layout::Compact : inventory::Layout::Pretty;
  std::string document;
  try {
    document = inventory::InventoryJson(reader, nullptr, adapters, layout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the JSON document raised: %s\n", e.what());
    std::abort();
  }
  FUZZ_CHECK(nlohmann::json::accept(document));
  return 0;
}
