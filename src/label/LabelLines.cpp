#include "label/LabelLines.h"

#include "graphics/GraphicsAdapters.h"
#include "label/LabelSummary.h"
#include "platform/Com.h"

namespace brask::label {

namespace {

class LineList final : public LabelSummaryTarget {
 public:
  explicit LineList(const GraphicsLineSource& graphics) : graphics_(graphics) {
    if (!graphics_) lines[2] = graphics::kGraphicsCardLineStart;
  }
  void SetProcessorLine(std::u16string_view line) override { lines[0] = line; }
  void SetMemoryLine(std::u16string_view line) override { lines[1] = line; }
  void FillGraphicsCardLine() override {
    if (graphics_) lines[2] = graphics_();
  }

  std::vector<std::u16string> lines = std::vector<std::u16string>(3);

 private:
  const GraphicsLineSource& graphics_;
};

}  // namespace

void WriteLabelSummary(const smbios::TSmbiosReader& reader, LabelSummaryTarget& target) {
  target.SetProcessorLine(ProcessorLine(reader));
  target.SetMemoryLine(MemoryLine(reader));
  try {
    const platform::ComScope com;
    target.FillGraphicsCardLine();
  } catch (...) {
  }
}

std::vector<std::u16string> LabelLines(const smbios::TSmbiosReader& reader,
                                       const GraphicsLineSource& graphics) {
  LineList list(graphics);
  WriteLabelSummary(reader, list);
  return std::move(list.lines);
}

}  // namespace brask::label
