/*
 * Puts the label's three lines together; the processor and memory lines are made first, so only
 * errors of the graphics card query are swallowed.
 */
#include "label/LabelLines.h"

#include "graphics/GraphicsAdapters.h"
#include "label/LabelSummary.h"
#include "platform/Com.h"

namespace brask::label {

void RunGraphicsCardQuery(const std::function<void()>& query) {
  try {
    // Inside the try, so a failure to start COM is dropped too.
    const platform::ComScope com;
    query();
  } catch (...) {
  }
}

std::vector<std::u16string> LabelLines(const smbios::TSmbiosReader& reader,
                                       const GraphicsLineSource& graphics) {
  std::vector<std::u16string> lines = {ProcessorLine(reader), MemoryLine(reader), u""};
  if (!graphics) {
    lines[2] = graphics::kGraphicsCardLineStart;
    return lines;
  }
  RunGraphicsCardQuery([&] { lines[2] = graphics(); });
  return lines;
}

}  // namespace brask::label
