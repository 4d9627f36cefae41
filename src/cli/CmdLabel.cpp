#include <ctime>
#include <vector>

#include "app/LabelFile.h"
#include "app/LabelSummary.h"
#include "cli/Commands.h"
#include "graphics/GraphicsAdapters.h"
#include "platform/Com.h"
#include "platform/Utf.h"

namespace brask::cli {

namespace {

// The three label lines as the window fills them at start.
std::vector<std::u16string> LabelLines(const Options& options, const char* command,
                                       std::ostream& warnings) {
  if (!options.positional.empty())
    throw UsageError(std::string(command) + " takes no file name; use --from");
  std::vector<std::u16string> lines;
  {
    const auto reader = OpenReader(options, warnings);
    lines.push_back(ProcessorLine(*reader));
    lines.push_back(MemoryLine(*reader));
  }
  // A table from a file says nothing about this machine's adapters.
  if (options.from) {
    lines.push_back(u"Karta graficzna: ");
    return lines;
  }
  // As in the window: a failed adapter query leaves the line empty and stops nothing else.
  std::u16string graphics;
  try {
    const platform::ComScope com;
    graphics = GraphicsCardLine();
  } catch (...) {
  }
  lines.push_back(graphics);
  return lines;
}

}  // namespace

void RunLabel(const Options& options, std::ostream& out, std::ostream& warnings) {
  for (const auto& line : LabelLines(options, "label", warnings)) out << Utf16ToUtf8(line) << "\n";
}

void RunSave(const Options& options, std::ostream& out, std::ostream& warnings) {
  const auto lines = LabelLines(options, "save", warnings);
  // The steps of the window's save button.
  const std::time_t now = std::time(nullptr);
  const std::u16string path = SaveLabelFile(LabelFolder(), *std::localtime(&now), lines);
  out << Utf16ToUtf8(path) << "\n";
}

}  // namespace brask::cli
