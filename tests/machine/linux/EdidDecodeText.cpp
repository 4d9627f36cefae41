/*
 * Runs the edid-decode command on an EDID file and turns its printed text into facts that tests
 * can compare with. The output is first collected whole, then matched line by line against regular
 * expressions up to the first extension block. A command that cannot be started or that fails
 * throws, so facts are returned only from a successful run.
 */
#include "EdidDecodeText.h"

#include <array>
#include <cstdio>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace brask::test {

// Lets the shell look the command up without running it; system returns 0 only if it was found.
bool HaveEdidDecode() {
  return std::system("command -v edid-decode >/dev/null 2>&1") == 0;
}

EdidDecodeFacts RunEdidDecode(const std::filesystem::path& file) {
  const std::string command = "edid-decode '" + file.string() + "' 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::string out;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  // The output has been read to its end before this, so the command cannot block on a full pipe.
  // The status is also nonzero when the shell does not find the command.
  const int status = ::pclose(pipe);
  if (status != 0) throw std::runtime_error(command + " failed:\n" + out);

  // Static, so the patterns are compiled only once. The serial pattern wants a digit right after
  // the colon, so the quoted product serial falls through to its own pattern.
  static const std::regex version(R"(EDID Structure Version & Revision: (\S+))"),
      maker(R"(Manufacturer: (\S+))"), model(R"(^\s+Model: (\d+))"),
      serial(R"(Serial Number: (\d+))"), madeWeek(R"(Made in: week (\d+) of (\d+))"),
      madeYear(R"(Made in: (\d+)$)"), modelYear(R"(Model year: (\d+))"),
      size(R"(Maximum image size: (\d+) cm x (\d+) cm)"),
      dtd(R"(DTD 1:\s+(\d+)x(\d+)(i?)\s+([\d.]+) Hz.*\((\d+) mm x (\d+) mm\))"),
      name(R"(Display Product Name: '(.*)')"),
      serialText(R"(Display Product Serial Number: '(.*)')"),
      text(R"(Alphanumeric Data String: '(.*)')");
  EdidDecodeFacts facts;
  std::istringstream lines(out);
  std::smatch m;
  // The first pattern that matches takes the line, and unmatched lines are skipped. The matches
  // point into line, so they are copied out before the next getline.
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("Block 1", 0) == 0) break;  // the base block only
    if (std::regex_search(line, m, version))
      facts.version = m[1];
    else if (std::regex_search(line, m, maker))
      facts.manufacturer = m[1];
    else if (std::regex_search(line, m, model))
      facts.model = std::stoul(m[1]);
    else if (std::regex_search(line, m, serial))
      facts.serialNumber = std::stoul(m[1]);
    else if (std::regex_search(line, m, madeWeek)) {
      facts.week = std::stoul(m[1]);
      facts.year = std::stoul(m[2]);
    } else if (std::regex_search(line, m, madeYear))
      facts.year = std::stoul(m[1]);
    else if (std::regex_search(line, m, modelYear))
      facts.modelYear = std::stoul(m[1]);
    else if (line.find("Digital display") != std::string::npos)
      facts.digital = true;
    else if (std::regex_search(line, m, size)) {
      facts.maxWidthCm = std::stoul(m[1]);
      facts.maxHeightCm = std::stoul(m[2]);
    } else if (std::regex_search(line, m, dtd)) {
      facts.width = std::stoul(m[1]);
      facts.height = std::stoul(m[2]);
      // The group is empty for a progressive mode: 1920x1080i gives "i", 1920x1080 gives "".
      facts.interlaced = m[3] == "i";
      facts.refreshHz = std::stod(m[4]);
      facts.widthMm = std::stoul(m[5]);
      facts.heightMm = std::stoul(m[6]);
    } else if (std::regex_search(line, m, name))
      facts.productName = m[1];
    else if (std::regex_search(line, m, serialText))
      facts.productSerial = m[1];
    else if (std::regex_search(line, m, text))
      facts.texts.push_back(m[1]);
  }
  return facts;
}

}  // namespace brask::test
