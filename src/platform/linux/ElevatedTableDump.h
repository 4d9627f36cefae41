#pragma once
// The Linux side of ElevatedTableDump, open to tests: where the helper is found, and a test's
// own command in place of pkexec and its own bound on the wait for the password.
#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/ElevatedTableDump.h"

namespace brask::platform::os_linux {

inline constexpr const char* kPkexec = "/usr/bin/pkexec";
// How long a password dialog may stay unanswered: nothing in pkexec or polkit gives up, and the
// window does not show until the table is read. Then it goes on as after a cancel.
inline constexpr std::chrono::milliseconds kAgentAnswerWait = std::chrono::minutes(2);

// `brask` in `programDir` when it is there and executable, else `installedHelper` when that is;
// nullopt when neither.
std::optional<std::filesystem::path> FindTableDumpHelper(
    const std::filesystem::path& programDir, const std::filesystem::path& installedHelper);

// For as long as the object lives, ElevatedTableDump runs `pkexec` in place of /usr/bin/pkexec,
// with `installedHelper` as the installed brask, gives up on it after `answerWait`, and is
// switched on or off as `enabled` says. The kept result of an earlier run is forgotten at both
// ends.
class ScopedElevationCommand {
 public:
  ScopedElevationCommand(std::filesystem::path pkexec, std::filesystem::path installedHelper,
                         bool enabled = true,
                         std::chrono::milliseconds answerWait = kAgentAnswerWait);
  ~ScopedElevationCommand();
  ScopedElevationCommand(const ScopedElevationCommand&) = delete;
  ScopedElevationCommand& operator=(const ScopedElevationCommand&) = delete;

 private:
  bool enabled_;
  std::chrono::milliseconds answerWait_;
  std::filesystem::path pkexec_, installedHelper_;
};

}  // namespace brask::platform::os_linux
