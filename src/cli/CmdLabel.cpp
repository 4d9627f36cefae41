#include <ctime>
#include <vector>

#include "app/LabelFile.h"
#include "app/LabelLines.h"
#include "cli/Commands.h"
#include "platform/Utf.h"

namespace brask::cli {

namespace {

// The three label lines as the window fills them at start.
std::vector<std::u16string> LinesFor(const Options& options, const char* command) {
  if (!options.positional.empty())
    throw UsageError(std::string(command) + " takes no file name; use --from");
  const auto reader = OpenReader(options);
  return LabelLines(*reader, options.from ? GraphicsLineSource{} : &GraphicsLineOfThisMachine);
}

}  // namespace

void RunLabel(const Options& options, std::ostream& out) {
  for (const auto& line : LinesFor(options, "label")) out << Utf16ToUtf8(line) << "\n";
}

void RunSave(const Options& options, std::ostream& out) {
  const auto lines = LinesFor(options, "save");
  // The steps of the window's save button.
  const std::u16string folder = LabelFolderBesideProgram();
  ForceDirectories(folder);
  const std::time_t now = std::time(nullptr);
  const std::u16string path = folder + LabelFileName(*std::localtime(&now));
  WriteLabelFile(path, lines);
  out << Utf16ToUtf8(path) << "\n";
}

}  // namespace brask::cli
