#pragma once
// The input layout shared by the table reader and the report targets, so that one corpus
// serves both: byte 0 the SMBIOS major version, byte 1 the minor version, byte 2 options
// (bits 0-1 choose the ANSI code page of the report target), then the table bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "smbios/SmbiosTypes.h"

namespace brask::fuzz {

inline constexpr size_t kTableInputHeader = 3;

struct TableInput {
  smbios::TRawSMBIOSData raw;
  uint8_t options = 0;
};

inline TableInput SplitTableInput(std::span<const uint8_t> bytes) {
  TableInput in;
  const auto at = [&](size_t i) -> uint8_t { return i < bytes.size() ? bytes[i] : 0; };
  in.raw.SMBIOSMajorVersion = at(0);
  in.raw.SMBIOSMinorVersion = at(1);
  in.options = at(2);
  if (bytes.size() > kTableInputHeader) {
    const auto table = bytes.subspan(kTableInputHeader);
    in.raw.SMBIOSTableData.assign(table.begin(), table.end());
  }
  in.raw.Length = static_cast<uint32_t>(in.raw.SMBIOSTableData.size());
  return in;
}

// The inverse, used to write seeds.
inline std::vector<uint8_t> JoinTableInput(const smbios::TRawSMBIOSData& raw, uint8_t options = 0) {
  std::vector<uint8_t> out = {raw.SMBIOSMajorVersion, raw.SMBIOSMinorVersion, options};
  out.insert(out.end(), raw.SMBIOSTableData.begin(), raw.SMBIOSTableData.end());
  return out;
}

}  // namespace brask::fuzz
