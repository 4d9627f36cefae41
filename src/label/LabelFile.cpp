/*
 * Chooses the folder of the label files, creates it, and writes the lines under a name made from
 * the local time. SaveLabelFile runs the sequence: ForceDirectories first, then WriteLabelFile,
 * which encodes the lines and looks for a free name. Failures of the platform layer are caught
 * here and thrown again as base::Error with the path or a fixed text.
 */
#include "label/LabelFile.h"

#include <chrono>
#include <cstdio>

#include "base/Error.h"
#include "base/Utf.h"
#include "platform/CodePage.h"
#include "platform/ProgramFile.h"
#include "platform/WholeFile.h"

namespace brask::label {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

// A folder as the technician names it, without the trailing separator.
std::string FolderText(const fs::path& folder) {
  // A path that ends in a separator has an empty file name, and its parent_path is the same folder
  // without the separator.
  return base::Utf16ToUtf8((folder.has_filename() ? folder : folder.parent_path()).u16string());
}

}  // namespace

// A program file under /usr or /opt was put there by a package or an administrator; the user
// cannot write beside it. Only a path that begins at "/" can be: a Windows path has a drive or
// a server in front.
bool IsInstalledInSystemFolder(const fs::path& programFile) {
  // Normalizing resolves ".." by text alone, so "/usr/../home/brask" is judged as "/home/brask";
  // the disk is not consulted.
  const fs::path path = programFile.lexically_normal();
  if (!path.root_name().empty() || !path.has_root_directory()) return false;
  auto part = std::next(path.begin());  // past the root "/"
  // A file directly under the root, such as "/usr" itself, has no folder to judge: at least two
  // parts must follow the "/".
  if (part == path.end() || std::next(part) == path.end()) return false;
  return *part == "usr" || *part == "opt";
}

fs::path LabelFolderFor(const fs::path& programFile, const std::optional<fs::path>& home) {
  // Appending the empty path is what puts the separator at the end.
  if (!IsInstalledInSystemFolder(programFile)) return programFile.parent_path() / "Komputery" / "";
  if (!home)
    throw base::Error("Cannot find the home folder for the label files of " +
                      base::Utf16ToUtf8(programFile.u16string()) +
                      ": set HOME to an absolute path");
  return *home / "Komputery" / "";
}

std::u16string LabelFolder() {
  return LabelFolderFor(platform::RunningProgramFile(), platform::HomeFolder()).u16string();
}

void ForceDirectories(const std::u16string& folder) {
  try {
    platform::MakeFolders(fs::path(folder));
  } catch (const platform::FolderCreateError& e) {
    throw base::Error("Cannot create folder \"" + FolderText(fs::path(folder)) + "\". " + e.what());
  }
}

std::tm LocalTimeOf(std::time_t time) {
  // One thread only: the static buffer of localtime is not shared with anyone.
  const std::tm* local = std::localtime(&time);
  if (local == nullptr)
    throw base::Error("Cannot tell the local date and time of " + std::to_string(time) +
                      " seconds since 1970");
  // Returned as a copy, since the next call of localtime may overwrite the buffer.
  return *local;
}

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  if (now == static_cast<std::time_t>(-1)) throw base::Error("Cannot read the system clock");
  return LocalTimeOf(now);
}

std::u16string LabelFileName(const std::tm& localTime) {
  char name[64];
  // tm counts years from 1900 and months from 0. The zero-padded fields run from year to second,
  // so sorting the names as text sorts them by time.
  std::snprintf(name, sizeof name, "%04d-%02d-%02d %02d_%02d_%02d.txt", localTime.tm_year + 1900,
                localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min,
                localTime.tm_sec);
  return base::Utf8ToUtf16(name);
}

std::tm SecondsLater(const std::tm& localTime, int seconds) {
  using namespace std::chrono;
  // The clock face, not the time zone: a name that follows another always sorts after it,
  // also in the hour the clocks go back.
  const local_seconds start = local_days{year{localTime.tm_year + 1900} /
                                         month(localTime.tm_mon + 1) / day(localTime.tm_mday)} +
                              hours{localTime.tm_hour} + minutes{localTime.tm_min} +
                              std::chrono::seconds{localTime.tm_sec};
  const local_seconds later = start + std::chrono::seconds{seconds};
  // Rounding down to midnight splits the sum into a date and a time of day: one second after
  // 23:59:59 on 31 December gives 1 January and a remainder of 0.
  const local_days date = floor<days>(later);
  const year_month_day ymd{date};
  const hh_mm_ss clock{later - date};
  // Only the six fields that LabelFileName reads are filled; the weekday, day of the year and
  // daylight saving flag stay 0.
  std::tm result{};
  result.tm_year = static_cast<int>(ymd.year()) - 1900;
  result.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
  result.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
  result.tm_hour = static_cast<int>(clock.hours().count());
  result.tm_min = static_cast<int>(clock.minutes().count());
  result.tm_sec = static_cast<int>(clock.seconds().count());
  return result;
}

std::string EncodeLabelFile(const std::vector<std::u16string>& lines) {
  const unsigned codePage = platform::AnsiCodePage();
  std::string bytes;
  if (codePage == platform::kCodePageUtf8) bytes += kUtf8Bom;
  for (const std::u16string& line : lines) {
    bytes += platform::WideToMultiByte(codePage, line);
    bytes += kLineEnd;
  }
  return bytes;
}

std::u16string WriteLabelFile(const std::u16string& folder, const std::tm& localTime,
                              const std::vector<std::u16string>& lines) {
  // Encoded before the file is begun, so an error in the conversion leaves nothing in the folder.
  const std::string bytes = EncodeLabelFile(lines);
  const fs::path first = fs::path(folder) / LabelFileName(localTime);
  fs::path name = first;
  try {
    platform::WholeFile file(first, bytes);
    // The first pass tries the name of localTime itself, the later ones the names 1 to 999 seconds
    // after it, which makes kLabelNameTries names in all.
    for (int later = 1;; ++later) {
      if (file.TryName(name)) return name.u16string();
      if (later == kLabelNameTries) break;
      // Counted from localTime each time, not from the previous name. Keeping it in `name` lets
      // the error below state the file that was being tried.
      name = fs::path(folder) / LabelFileName(SecondsLater(localTime, later));
    }
  } catch (const platform::FileCreateError& e) {
    throw base::Error("Cannot create file \"" + base::Utf16ToUtf8(name.u16string()) + "\". " +
                      e.what());
  } catch (const platform::FileWriteError&) {
    throw base::Error("Stream write error");
  }
  // Reached only through the break, when each name tried was taken.
  throw base::Error("Cannot create file \"" + base::Utf16ToUtf8(first.u16string()) +
                    "\". That name and the names of the " + std::to_string(kLabelNameTries - 1) +
                    " seconds after it are all taken");
}

std::u16string SaveLabelFile(const std::u16string& folder, const std::tm& localTime,
                             const std::vector<std::u16string>& lines) {
  ForceDirectories(folder);
  return WriteLabelFile(folder, localTime, lines);
}

}  // namespace brask::label
