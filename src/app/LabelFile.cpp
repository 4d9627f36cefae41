/*
 * Names, encodes and writes the label file. EncodeLabelFile turns the lines into bytes in memory,
 * so WriteLabelFile has the complete content before it touches the disk, and it turns the platform
 * layer's two failures into Error texts for the user.
 */
#include "app/LabelFile.h"

#include <cstdio>
#include <system_error>

#include "platform/CodePage.h"
#include "platform/ProgramFile.h"
#include "platform/Utf.h"
#include "platform/WholeFile.h"

namespace brask {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

std::u16string LabelFolderBesideProgram() {
  // The empty last component makes the path end in a separator.
  const std::filesystem::path folder =
      platform::RunningProgramFile().parent_path() / "Komputery" / "";
  return folder.u16string();
}

bool ForceDirectories(const std::u16string& folder) {
  std::error_code ec;
  const std::filesystem::path path(folder);
  // The result rests on the check below, so a folder that exists already counts as success.
  std::filesystem::create_directories(path, ec);
  // A link to a folder is a folder here; a file of that name is not.
  return std::filesystem::is_directory(path, ec);
}

std::u16string LabelFileName(const std::tm& localTime) {
  char name[64];
  // tm_year counts from 1900 and tm_mon from 0: 125 and 0 give "2025-01". The time has underscores
  // because Windows allows no colon in a file name.
  std::snprintf(name, sizeof name, "%04d-%02d-%02d %02d_%02d_%02d.txt", localTime.tm_year + 1900,
                localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min,
                localTime.tm_sec);
  return Utf8ToUtf16(name);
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

void WriteLabelFile(const std::u16string& fullPath, const std::vector<std::u16string>& lines) {
  const std::string bytes = EncodeLabelFile(lines);
  try {
    platform::WriteWholeFile(std::filesystem::path(fullPath), bytes);
  } catch (const platform::FileCreateError& e) {
    throw Error("Cannot create file \"" + Utf16ToUtf8(fullPath) + "\". " + e.what());
  } catch (const platform::FileWriteError&) {
    throw Error("Stream write error");
  }
}

}  // namespace brask
