// Loading a dump file from arbitrary bytes: our 8-byte-header format, the dmidecode entry
// points, a bare table and the search of a memory image. A clean base::Error is a valid
// answer; anything else escaping, a sanitizer report or a broken invariant is a finding.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzCheck.h"
#include "base/Error.h"
#include "smbios/DumpFile.h"
#include "smbios/uSmbiosReader.h"

namespace {

using brask::smbios::TRawSMBIOSData;

void CheckLoaded(const brask::smbios::TRawSMBIOSData& raw, std::span<const uint8_t> file) {
  FUZZ_CHECK(raw.Length == raw.SMBIOSTableData.size());
  FUZZ_CHECK(raw.Length <= brask::smbios::kMaxTableBytes);
  FUZZ_CHECK(raw.Length <= file.size());

  // What we save we must load back unchanged.
  const auto saved = brask::smbios::SerializeDump(raw);
  const brask::smbios::TRawSMBIOSData again = brask::smbios::ParseDump(saved, "round trip");
  FUZZ_CHECK(again.SMBIOSMajorVersion == raw.SMBIOSMajorVersion);
  FUZZ_CHECK(again.SMBIOSMinorVersion == raw.SMBIOSMinorVersion);
  FUZZ_CHECK(again.DmiRevision == raw.DmiRevision);
  FUZZ_CHECK(again.SMBIOSTableData == raw.SMBIOSTableData);

  // The loaded table must index without reading outside it.
  brask::smbios::TSmbiosReader reader(raw);
  for (const auto& e : reader.SMBiosTablesList())
    FUZZ_CHECK(e.index >= 0 && static_cast<size_t>(e.index) + 4 <= raw.Length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  try {
    const brask::smbios::TRawSMBIOSData raw = brask::smbios::ParseDump(file, "fuzz.bin");
    // A saved dump keeps its calling-method byte (entry-point files start with '_').
    if (data[0] <= 1) FUZZ_CHECK(raw.Used20CallingMethod == data[0]);
    CheckLoaded(raw, file);
  } catch (const brask::base::Error& e) {
    // Every refusal names the file it refuses.
    FUZZ_CHECK(std::string_view(e.what()).find("fuzz.bin") != std::string_view::npos);
  }

  if (const auto found = brask::smbios::FindEntryPointInImage(file)) CheckLoaded(*found, file);

  try {
    CheckLoaded(brask::smbios::FromBareTable(file, 3, 0), file);
  } catch (const brask::base::Error&) {
    FUZZ_CHECK(size > brask::smbios::kMaxTableBytes);
  }
  return 0;
}
