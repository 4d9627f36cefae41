#pragma once
// dmidecode's text output, cut into one record per structure.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brask::test {

struct DmiRecord {
  int handle = 0;
  int type = 0;
  std::vector<std::pair<std::string, std::string>> fields;  // "\tKey: Value" lines, in order

  // The first value of `key`, if dmidecode printed it.
  std::optional<std::string> Get(const std::string& key) const;
};

struct DmiOutput {
  int major = 0, minor = 0;  // from "SMBIOS 2.8 present." / "SMBIOS 3.0.0 present."
  std::vector<DmiRecord> records;

  std::vector<const DmiRecord*> OfType(int type) const;
  const DmiRecord* WithHandle(int handle) const;
};

DmiOutput ParseDmidecode(const std::string& text);

// A size as dmidecode prints it ("32 kB", "16 GB", "2048 bytes") in bytes; none for any other
// text ("Unknown", "No Module Installed").
std::optional<unsigned long long> DmiSizeInBytes(const std::string& value);

}  // namespace brask::test
