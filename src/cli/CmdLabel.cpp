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
                                     std::string& warnings) {
  if (!options.positional.empty())
    throw UsageError(std::string(command) + " takes no file name; use --from");
  const auto reader = OpenReader(options, warnings);
  return app::LabelLines(*reader,
                         options.from ? app::GraphicsLineSource{} : &graphics::GraphicsCardLine);
}

}  // namespace

std::string RunLabel(const Options& options, std::string& warnings) {
  std::string out;
  for (const auto& line : LinesFor(options, "label", warnings))
    out += base::Utf16ToUtf8(line) + "\n";
  return out;
}

std::string RunSave(const Options& options, std::string& warnings) {
  const auto lines = LinesFor(options, "save", warnings);
  // The save of the window's button.
  const std::u16string path = app::SaveLabelFile(app::LabelFolder(), app::LocalTimeNow(), lines);
  return base::Utf16ToUtf8(path) + "\n";
}

}  // namespace brask::cli
