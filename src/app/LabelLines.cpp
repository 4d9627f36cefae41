/*
 * Builds the label's text lines from an SMBIOS reader and a callable that supplies the graphics
 * card line.
 */
#include "app/LabelLines.h"

#include "app/LabelSummary.h"
#include "graphics/GraphicsAdapters.h"
#include "platform/Com.h"

namespace brask::app {

std::vector<std::u16string> LabelLines(const smbios::TSmbiosReader& reader,
                                       const GraphicsLineSource& graphics) {
  std::vector<std::u16string> lines = {ProcessorLine(reader), MemoryLine(reader)};
  if (!graphics) {
    lines.push_back(u"Karta graficzna: ");
    return lines;
  }
  // Declared outside the try, so it is still empty when graphics() throws.
  std::u16string line;
  try {
    line = graphics();
  } catch (...) {
  }
  lines.push_back(line);
  return lines;
}

std::u16string GraphicsLineOfThisMachine() {
  const platform::ComScope com;
  return graphics::GraphicsCardLine();
}

}  // namespace brask::app
