// `pkexec <brask> dump -` without a shell, started by posix_spawn in a session of its own and
// with standard input from /dev/null. With no controlling terminal pkexec can never fall back to
// its text agent: a window started from a terminal would otherwise wait, unseen, for a password
// typed there (and on Debian 12 that prompt never succeeds). Without a desktop authentication
// agent pkexec then fails at once, and the user is told so. The helper's output comes through
// one pipe, pkexec's and brask's messages through another; we pass those on to our standard
// error as they come (the terminal or the session's log) and look there for pkexec's "no agent"
// line. An agent's dialog left unanswered is given up after a bound, as if cancelled.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <mutex>
#include <string>
#include <utility>

#include "base/Error.h"
#include "platform/FirmwareTables.h"
#include "platform/ProgramFile.h"
#include "platform/linux/ElevatedTableDump.h"

extern char** environ;

namespace brask::platform {

namespace {

struct ElevationSettings {
  bool enabled = false;
  std::filesystem::path pkexec = os_linux::kPkexec;
  std::filesystem::path installedHelper;
  std::chrono::milliseconds answerWait = os_linux::kAgentAnswerWait;
  std::optional<std::vector<uint8_t>> kept;  // the bytes of the run that succeeded
};

// One elevated run at a time: a second caller waits and then finds the kept bytes.
std::mutex& SettingsMutex() {
  static std::mutex mutex;
  return mutex;
}

ElevationSettings& Settings() {
  static ElevationSettings settings;
  return settings;
}

class UniqueFd {
 public:
  explicit UniqueFd(int fd = -1) : fd_(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  int Get() const { return fd_; }
  void Reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

class SpawnActions {
 public:
  SpawnActions() { ::posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* Get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

class SpawnAttributes {
 public:
  SpawnAttributes() { ::posix_spawnattr_init(&attributes_); }
  ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  posix_spawnattr_t* Get() { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

// pkexec's line when it found no agent to ask for the password and no terminal for its own.
constexpr std::string_view kNoAgentLine = "Error creating textual authentication agent";
// Enough of the child's messages to find that line; all of them are passed on regardless.
constexpr size_t kKeptMessageBytes = 4096;

// A started child, leader of its own process group, and the read ends of its standard output
// and error. Going away, the object closes the pipes first (a helper still writing then ends on
// SIGPIPE) and then waits for the child, so no path leaves a zombie or blocks on a full pipe.
class Child {
 public:
  Child(pid_t pid, UniqueFd out, UniqueFd err)
      : pid_(pid), out_(std::move(out)), err_(std::move(err)) {}
  ~Child() {
    if (pid_ > 0) Wait();
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  struct Collected {
    std::optional<std::vector<uint8_t>> output;  // nullopt past the limit or on a read error
    std::string messages;                        // the first kKeptMessageBytes of its messages
    bool timedOut = false;
  };

  // Everything the child writes until it closes both pipes or `deadline` passes. Its messages
  // go on to our standard error as they come.
  Collected Collect(size_t limit, std::chrono::steady_clock::time_point deadline) {
    Collected c;
    c.output.emplace();
    pollfd fds[2] = {{out_.Get(), POLLIN, 0}, {err_.Get(), POLLIN, 0}};
    int open = 2;
    uint8_t buffer[65536];
    while (open > 0) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        c.timedOut = true;
        return c;
      }
      const int ready = ::poll(fds, 2, static_cast<int>(std::min<int64_t>(left.count(), INT_MAX)));
      if (ready < 0 && errno != EINTR) {
        c.output.reset();
        return c;
      }
      for (int i = 0; ready > 0 && i < 2; ++i) {
        if (fds[i].fd < 0 || fds[i].revents == 0) continue;
        const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
          if (n < 0 && i == 0) c.output.reset();
          fds[i].fd = -1;
          --open;
        } else if (i == 0) {
          if (!c.output) continue;
          if (static_cast<size_t>(n) > limit - c.output->size()) {
            c.output.reset();
            return c;
          }
          c.output->insert(c.output->end(), buffer, buffer + n);
        } else {
          (void)!::write(STDERR_FILENO, buffer, static_cast<size_t>(n));
          const size_t keep =
              std::min(static_cast<size_t>(n),
                       kKeptMessageBytes - std::min(kKeptMessageBytes, c.messages.size()));
          c.messages.append(reinterpret_cast<const char*>(buffer), keep);
        }
      }
    }
    return c;
  }

  // Ends the child and whatever it started in its group (pkexec runs with the user's real id,
  // so the user may signal it while it waits for the agent).
  void Kill() {
    if (pid_ > 0) ::kill(-pid_, SIGKILL);
  }

  // The wait status.
  int Wait() {
    out_.Reset();
    err_.Reset();
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_;
  UniqueFd out_, err_;
};

struct RunResult {
  std::optional<std::vector<uint8_t>> output;  // when the program ended with status 0
  bool noPasswordDialog = false;               // pkexec found no agent to ask for the password
};

// Runs argv[0] (a full path) with no controlling terminal and returns its standard output when
// it ends with status 0 before `answerWait` has passed; past that it is killed.
RunResult RunForOutput(const std::vector<std::string>& argv, size_t limit,
                       std::chrono::milliseconds answerWait) {
  int outFds[2], errFds[2];
  if (::pipe2(outFds, O_CLOEXEC) != 0) return {};
  UniqueFd outRead(outFds[0]), outWrite(outFds[1]);
  if (::pipe2(errFds, O_CLOEXEC) != 0) return {};
  UniqueFd errRead(errFds[0]), errWrite(errFds[1]);

  SpawnActions actions;
  if (::posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0) !=
          0 ||
      ::posix_spawn_file_actions_adddup2(actions.Get(), outWrite.Get(), STDOUT_FILENO) != 0 ||
      ::posix_spawn_file_actions_adddup2(actions.Get(), errWrite.Get(), STDERR_FILENO) != 0)
    return {};
  // The child starts with no blocked signals and SIGPIPE at its default, whatever ours are, in
  // a new session: no controlling terminal, and a process group of its own to kill.
  SpawnAttributes attributes;
  sigset_t none, pipe;
  sigemptyset(&none);
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  ::posix_spawnattr_setsigmask(attributes.Get(), &none);
  ::posix_spawnattr_setsigdefault(attributes.Get(), &pipe);
  ::posix_spawnattr_setflags(attributes.Get(),
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  if (::posix_spawn(&pid, args[0], actions.Get(), attributes.Get(), args.data(), environ) != 0)
    return {};  // e.g. no pkexec on this system
  Child child(pid, std::move(outRead), std::move(errRead));
  outWrite.Reset();  // the child holds the only write ends: its end is our end of file
  errWrite.Reset();

  auto collected = child.Collect(limit, std::chrono::steady_clock::now() + answerWait);
  if (collected.timedOut) child.Kill();  // an unanswered dialog ends as a cancelled one
  const int status = child.Wait();
  if (collected.timedOut || !WIFEXITED(status)) return {};
  // 126: the user cancelled the password dialog; 127: not authorised, or pkexec failed.
  if (WEXITSTATUS(status) == 127 && collected.messages.find(kNoAgentLine) != std::string::npos)
    return {.output = std::nullopt, .noPasswordDialog = true};
  if (WEXITSTATUS(status) != 0) return {};
  return {.output = std::move(collected.output), .noPasswordDialog = false};
}

std::string NoPasswordDialogMessage() {
  return "Nie można odczytać tablic oprogramowania układowego (" + FirmwareTablesPlace() +
         "): może je czytać tylko root, a okna z pytaniem o hasło administratora nie da się "
         "pokazać, bo w tej sesji nie działa agent uwierzytelniania (polkit). Uruchom agenta "
         "uwierzytelniania pulpitu albo uruchom program jako root (sudo).";
}

bool IsExecutableFile(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec) && ::access(file.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<std::filesystem::path> os_linux::FindTableDumpHelper(
    const std::filesystem::path& programDir, const std::filesystem::path& installedHelper) {
  if (const auto beside = programDir / "brask"; IsExecutableFile(beside)) return beside;
  if (!installedHelper.empty() && IsExecutableFile(installedHelper)) return installedHelper;
  return std::nullopt;
}

void EnableElevatedTableDump(std::filesystem::path installedHelper) {
  const std::lock_guard lock(SettingsMutex());
  Settings().enabled = true;
  Settings().installedHelper = std::move(installedHelper);
}

std::optional<std::vector<uint8_t>> ElevatedTableDump(size_t limit) {
  const std::lock_guard lock(SettingsMutex());
  ElevationSettings& settings = Settings();
  if (!settings.enabled) return std::nullopt;
  if (settings.kept) {
    if (settings.kept->size() > limit) return std::nullopt;
    return settings.kept;
  }
  std::filesystem::path programDir;
  try {
    programDir = RunningProgramFile().parent_path();
  } catch (const std::exception&) {
  }
  const auto helper = os_linux::FindTableDumpHelper(programDir, settings.installedHelper);
  if (!helper) return std::nullopt;
  RunResult result = RunForOutput({settings.pkexec.string(), helper->string(), "dump", "-"}, limit,
                                  settings.answerWait);
  if (result.noPasswordDialog) throw base::AccessDenied(NoPasswordDialogMessage());
  settings.kept = std::move(result.output);
  return settings.kept;
}

os_linux::ScopedElevationCommand::ScopedElevationCommand(std::filesystem::path pkexec,
                                                         std::filesystem::path installedHelper,
                                                         bool enabled,
                                                         std::chrono::milliseconds answerWait) {
  const std::lock_guard lock(SettingsMutex());
  ElevationSettings& settings = Settings();
  enabled_ = std::exchange(settings.enabled, enabled);
  answerWait_ = std::exchange(settings.answerWait, answerWait);
  pkexec_ = std::exchange(settings.pkexec, std::move(pkexec));
  installedHelper_ = std::exchange(settings.installedHelper, std::move(installedHelper));
  settings.kept.reset();
}

os_linux::ScopedElevationCommand::~ScopedElevationCommand() {
  const std::lock_guard lock(SettingsMutex());
  ElevationSettings& settings = Settings();
  settings.enabled = enabled_;
  settings.answerWait = answerWait_;
  settings.pkexec = std::move(pkexec_);
  settings.installedHelper = std::move(installedHelper_);
  settings.kept.reset();
}

}  // namespace brask::platform
