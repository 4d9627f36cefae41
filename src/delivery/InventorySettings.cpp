#include "delivery/InventorySettings.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "base/Error.h"
#include "base/Utf.h"
#include "base/VisibleText.h"
#include "label/LabelFile.h"
#include "platform/FileBytes.h"
#include "platform/HttpAddress.h"
#include "platform/ProgramFile.h"

namespace brask::delivery {

namespace fs = std::filesystem;

namespace {

// Far more than any settings file holds; a larger one is no settings file.
constexpr size_t kMaxSettingsBytes = 1 << 20;

// A line is short; a longer quote in a message would only hide the cause after it.
constexpr size_t kMaxShownCharacters = 200;

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// The text as UTF-8: Notepad writes UTF-8 with or without its mark, the ANSI code page (whose
// letters only a comment would hold), or UTF-16 with its mark.
std::string AsUtf8(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
  const bool little = bytes.starts_with("\xFF\xFE"), big = bytes.starts_with("\xFE\xFF");
  if (!little && !big) return std::string(bytes);
  std::u16string wide;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    wide.push_back(static_cast<char16_t>(little ? first | second << 8 : second | first << 8));
  }
  if (bytes.size() % 2 != 0) wide.push_back(u'\uFFFD');  // a byte cut off from its pair
  return base::Utf16ToUtf8(wide);
}

// A value without the comment after it: a ; or # that follows a blank starts one. An address
// never holds a blank, so its own # (a fragment) stays.
std::string_view WithoutComment(std::string_view value) {
  for (size_t i = 1; i < value.size(); ++i)
    if ((value[i] == ';' || value[i] == '#') && (value[i - 1] == ' ' || value[i - 1] == '\t'))
      return Trim(value.substr(0, i));
  return value;
}

std::string Quoted(std::string_view text) {
  return base::QuotedVisible(text, kMaxShownCharacters);
}

std::string Named(const fs::path& file) {
  return base::QuotedVisible(base::Utf16ToUtf8(file.u16string()));
}

// Why `url` is no address to send to; empty when it is one. Read as the send reads it.
std::string ServerFault(std::string_view url) {
  try {
    platform::ReadHttpAddress(url);
    return {};
  } catch (const base::Error& e) {
    return e.what();
  }
}

// The format words of Files=, separated by commas or blanks; an empty list writes no file.
// Why one is not right; empty when all are.
std::string ReadFiles(std::string_view value, InventorySettings& settings) {
  size_t start = 0;
  while (start < value.size()) {
    const size_t end = value.find_first_of(", \t", start);
    const std::string_view word =
        value.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (SameIgnoringCase(word, "glpi"))
      settings.glpiFile = true;
    else if (SameIgnoringCase(word, "ocs"))
      settings.ocsFile = true;
    else if (!word.empty())
      return "unknown format " + Quoted(word) + "; write glpi, ocs or both (glpi, ocs)";
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return {};
}

// Disk= as a technician writes it; an empty value is no. None for any other word.
std::optional<bool> YesOrNo(std::string_view value) {
  for (const char* word : {"yes", "true", "1", "on"})
    if (SameIgnoringCase(value, word)) return true;
  for (const char* word : {"no", "false", "0", "off", ""})
    if (SameIgnoringCase(value, word)) return false;
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> SettingsFileFor(const fs::path& programFile,
                                        const std::optional<fs::path>& configFolder) {
  if (!label::IsInstalledInSystemFolder(programFile))
    return programFile.parent_path() / fs::path(kSettingsFileName);
  if (!configFolder) return std::nullopt;
  return *configFolder / "BraskSerwis" / fs::path(kSettingsFileName);
}

std::optional<fs::path> SettingsFile() {
  return SettingsFileFor(platform::RunningProgramFile(), platform::ConfigurationFolder());
}

InventorySettings ParseInventorySettings(std::string_view bytes, const fs::path& file) {
  const std::string text = AsUtf8(bytes);
  if (const size_t nul = text.find('\0'); nul != std::string::npos) {
    const auto line =
        1 + std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(nul), '\n');
    throw base::Error("Settings file " + Named(file) + ", line " + std::to_string(line) +
                      ": a NUL byte: the file is no text in UTF-8 (UTF-16 without its byte-order "
                      "mark?); save it as UTF-8");
  }
  InventorySettings settings;
  enum class Section { kNone, kInventory, kLabel, kOther } section = Section::kNone;
  std::map<std::string, int> firstLineOf;  // key (lower case) -> line it was given on
  int lineNumber = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line = std::string_view(text).substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = Trim(line);

    const auto fault = [&](const std::string& what) {
      return base::Error("Settings file " + Named(file) + ", line " + std::to_string(lineNumber) +
                         ": " + what);
    };
    if (line.empty() || line.starts_with(';') || line.starts_with('#')) continue;
    if (line.starts_with('[')) {
      const std::string_view inside = WithoutComment(line);
      if (!inside.ends_with(']'))
        throw fault(Quoted(line) + " opens a section but has no closing ]");
      const std::string_view name = Trim(inside.substr(1, inside.size() - 2));
      section = SameIgnoringCase(name, "Inventory") ? Section::kInventory
                : SameIgnoringCase(name, "Label")   ? Section::kLabel
                                                    : Section::kOther;
      continue;
    }
    if (section == Section::kOther) continue;  // another program's, read by it
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
      throw fault(Quoted(line) + " is neither a [section], a key = value nor a comment");
    if (section == Section::kNone)
      throw fault(Quoted(line) + " stands before any section; put [Inventory] above it");

    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = WithoutComment(Trim(line.substr(equals + 1)));
    std::string lowerKey;
    for (const char c : key) lowerKey += LowerAscii(c);
    if (section == Section::kLabel) {
      if (lowerKey != "disk")
        throw fault("unknown key " + Quoted(key) + " in [Label]; its key is Disk");
      if (const auto [given, fresh] = firstLineOf.emplace(lowerKey, lineNumber); !fresh)
        throw fault(std::string(key) + " " + Quoted(value) +
                    " is given a second time (first on line " + std::to_string(given->second) +
                    ")");
      const std::optional<bool> on = YesOrNo(value);
      if (!on) throw fault("Disk " + Quoted(value) + ": write yes or no");
      settings.diskLine = *on;
      continue;
    }
    if (lowerKey != "server" && lowerKey != "files")
      throw fault("unknown key " + Quoted(key) + " in [Inventory]; its keys are Server and Files");
    // A server's address is named only as the send names it: never with its user part.
    const std::string shownValue =
        lowerKey == "server" ? Quoted(platform::AddressInMessages(value)) : Quoted(value);
    if (const auto [given, fresh] = firstLineOf.emplace(lowerKey, lineNumber); !fresh)
      throw fault(std::string(key) + " " + shownValue + " is given a second time (first on line " +
                  std::to_string(given->second) + ")");
    if (lowerKey == "server") {
      if (value.empty()) continue;  // an empty Server= sends nothing
      if (const std::string why = ServerFault(value); !why.empty())
        throw fault("Server " + shownValue + ": " + why);
      settings.server = std::string(value);
    } else if (const std::string why = ReadFiles(value, settings); !why.empty()) {
      throw fault("Files " + Quoted(value) + ": " + why);
    }
  }
  return settings;
}

std::optional<InventorySettings> ReadInventorySettings(const fs::path& file) {
  std::error_code ec;
  if (fs::status(file, ec).type() == fs::file_type::not_found) return std::nullopt;
  std::vector<uint8_t> bytes;
  try {
    bytes = platform::ReadRegularFile(file, kMaxSettingsBytes);
  } catch (const platform::FileReadError& e) {
    using Cause = platform::FileReadError::Cause;
    const std::string reason =
        e.systemError() != 0            ? std::strerror(e.systemError())
        : e.cause() == Cause::kTooLarge ? "It is larger than " + std::to_string(kMaxSettingsBytes) +
                                              " bytes: no settings file is"
        : e.cause() == Cause::kNotRegular
            ? "It" + std::string(e.what()).substr(file.string().size())  // "It is not a regular …"
            : std::string(e.what());
    throw base::Error("Cannot read the settings file " + Named(file) + ". " + reason);
  }
  return ParseInventorySettings(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file);
}

std::optional<InventorySettings> ReadProgramSettings() {
  const std::optional<fs::path> file = SettingsFile();
  if (!file) return std::nullopt;
  return ReadInventorySettings(*file);
}

}  // namespace brask::delivery
