#include <vector>

#include "app/LabelFile.h"
#include "app/LabelLines.h"
#include "base/Utf.h"
#include "cli/Commands.h"
#include "graphics/GraphicsAdapters.h"

namespace brask::cli {

namespace {

// The three label lines as the window fills them at start.
std::vector<std::u16string> LinesFor(const Options& options, const char* command,
                                     std::ostream& warnings) {
  if (!options.positional.empty())
    throw UsageError(std::string(command) + " takes no file name; use --from");
  const auto reader = OpenReader(options, warnings);
  return app::LabelLines(
      *reader, options.from ? app::GraphicsLineSource{} : &graphics::GraphicsCardLine);
}

}  // namespace

void RunLabel(const Options& options, std::ostream& out, std::ostream& warnings) {
  for (const auto& line : LinesFor(options, "label", warnings))
    out << base::Utf16ToUtf8(line) << "\n";
}

void RunSave(const Options& options, std::ostream& out, std::ostream& warnings) {
  const auto lines = LinesFor(options, "save", warnings);
  // The save of the window's button.
  const std::u16string path = app::SaveLabelFile(app::LabelFolder(), app::LocalTimeNow(), lines);
  out << base::Utf16ToUtf8(path) << "\n";
}

}  // namespace brask::cli
