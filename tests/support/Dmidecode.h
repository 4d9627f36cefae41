#pragma once
// dmidecode as an independent decoder of SMBIOS tables in tests.
#include <filesystem>
#include <string>
#include <vector>

#include "smbios/SmbiosTypes.h"

namespace brask::test {

bool HaveDmidecode();

// Writes `data` as a dmidecode --dump-bin file (an "_SM_" or "_SM3_" entry point with valid
// checksums, the table at offset 20h) and returns its path inside `dir`.
std::filesystem::path WriteDmidecodeDump(const smbios::TRawSMBIOSData& data,
                                         const std::filesystem::path& dir,
                                         const std::string& name = "table.bin");

// Runs dmidecode with the arguments and returns what it printed on stdout.
std::string RunDmidecode(const std::vector<std::string>& args);

struct DmiStructure {
  int handle = 0;
  int type = 0;
  int length = 0;
};
// The structures of `dmidecode -u --from-dump FILE`, in table order.
std::vector<DmiStructure> DmidecodeStructures(const std::filesystem::path& dump);

}  // namespace brask::test

#define BRASK_REQUIRE_DMIDECODE()                                              \
  do {                                                                         \
    if (!::brask::test::HaveDmidecode())                                       \
      GTEST_SKIP() << "dmidecode is not installed (Debian package dmidecode)"; \
  } while (0)
