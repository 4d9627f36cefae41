#pragma once
// The real SMBIOS dumps the benchmarks read: ../shared/fixtures/smbios beside the repository, or
// the folder BRASK_FIXTURE_DIR names.
#include <cstdlib>
#include <filesystem>

namespace brask::bench {

inline std::filesystem::path FixtureDir() {
  if (const char* dir = std::getenv("BRASK_FIXTURE_DIR")) return dir;
  return std::filesystem::path(BRASK_SHARED_DIR) / "fixtures" / "smbios";
}

inline std::filesystem::path FixturePath(const char* name) {
  return FixtureDir() / name;
}

}  // namespace brask::bench
