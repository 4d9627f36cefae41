/*
 * Turns dmidecode's text into records that tests can search. ParseDmidecode goes through the lines
 * once, and a field line belongs to the record opened last, so the order of the lines matters. The
 * pointers that OfType and WithHandle give point into the records of the DmiOutput, so they hold
 * only while it lives and its records are not added to.
 */
#include "support/DmidecodeOutput.h"

#include <regex>
#include <sstream>

namespace brask::test {

std::optional<std::string> DmiRecord::Get(const std::string& key) const {
  for (const auto& [k, v] : fields)
    if (k == key) return v;
  return std::nullopt;
}

std::vector<const DmiRecord*> DmiOutput::OfType(int type) const {
  std::vector<const DmiRecord*> out;
  for (const auto& r : records)
    if (r.type == type) out.push_back(&r);
  return out;
}

const DmiRecord* DmiOutput::WithHandle(int handle) const {
  for (const auto& r : records)
    if (r.handle == handle) return &r;
  return nullptr;
}

DmiOutput ParseDmidecode(const std::string& text) {
  static const std::regex header(R"(^Handle 0x([0-9A-Fa-f]{4}), DMI type (\d+), (\d+) bytes)");
  static const std::regex version(R"(^SMBIOS (\d+)\.(\d+)(\.\d+)? present\.)");
  DmiOutput out;
  std::istringstream in(text);
  std::string line;
  std::smatch m;
  while (std::getline(in, line)) {
    if (std::regex_search(line, m, version)) {
      out.major = std::stoi(m[1]);
      out.minor = std::stoi(m[2]);
    } else if (std::regex_search(line, m, header)) {
      out.records.push_back({std::stoi(m[1], nullptr, 16), std::stoi(m[2]), {}});
    } else if (!out.records.empty() && line.size() > 1 && line[0] == '\t' && line[1] != '\t') {
      // Lines with two tabs, the items below a key, are left out, as is anything before the first
      // handle. "\tVersion: 1.0" has its colon at 8: the key is the 7 characters from 1, the value
      // starts at 10.
      const size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      // The value is everything after ": ", trailing blanks included (firmware pads strings).
      std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : std::string();
      out.records.back().fields.emplace_back(line.substr(1, colon - 1), value);
    }
  }
  return out;
}

std::optional<unsigned long long> DmiSizeInBytes(const std::string& value) {
  static const std::regex size(R"(^(\d+) (bytes|kB|MB|GB|TB|PB|EB)$)");
  std::smatch m;
  if (!std::regex_match(value, m, size)) return std::nullopt;
  const std::string units[] = {"bytes", "kB", "MB", "GB", "TB", "PB", "EB"};
  unsigned long long bytes = std::stoull(m[1]);
  // Each unit passed before the match is worth 10 bits: "16 GB" passes bytes, kB and MB, so 16 is
  // shifted by 30 to 17179869184.
  for (const auto& u : units) {
    if (u == m[2]) break;
    bytes <<= 10;
  }
  return bytes;
}

}  // namespace brask::test
