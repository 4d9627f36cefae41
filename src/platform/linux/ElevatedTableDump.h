#pragma once
// The Linux side of ElevatedTableDump, open to tests: where the helper is found, and a test's
// own command in place of pkexec (CI has no polkit daemon).
#include <filesystem>
#include <optional>

#include "platform/ElevatedTableDump.h"

namespace brask::platform::os_linux {

inline constexpr const char* kPkexec = "/usr/bin/pkexec";

// `brask` in `programDir` when it is there and executable, else `installedHelper` when that is;
// nullopt when neither.
std::optional<std::filesystem::path> FindTableDumpHelper(
    const std::filesystem::path& programDir, const std::filesystem::path& installedHelper);

// For as long as the object lives, ElevatedTableDump runs `pkexec` in place of /usr/bin/pkexec,
// with `installedHelper` as the installed brask, and is switched on or off as `enabled` says.
// The kept result of an earlier run is forgotten at both ends.
class ScopedElevationCommand {
 public:
  ScopedElevationCommand(std::filesystem::path pkexec, std::filesystem::path installedHelper,
                         bool enabled = true);
  ~ScopedElevationCommand();
  ScopedElevationCommand(const ScopedElevationCommand&) = delete;
  ScopedElevationCommand& operator=(const ScopedElevationCommand&) = delete;

 private:
  bool enabled_;
  std::filesystem::path pkexec_, installedHelper_;
};

}  // namespace brask::platform::os_linux
