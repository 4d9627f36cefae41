// `pkexec <brask> dump -` without a shell: posix_spawn with the helper's standard output on a
// pipe; its standard input and error stay ours, so pkexec's text agent and both programs'
// messages reach the terminal or the session's log.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string>
#include <utility>

#include "platform/ProgramFile.h"
#include "platform/linux/ElevatedTableDump.h"

extern char** environ;

namespace brask::platform {

namespace {

struct ElevationSettings {
  bool enabled = false;
  std::filesystem::path pkexec = os_linux::kPkexec;
  std::filesystem::path installedHelper;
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

// A started child and the read end of its standard output. Going away, the object closes the
// pipe first (a helper still writing then ends on SIGPIPE) and then waits for the child, so no
// path leaves a zombie or blocks on a full pipe.
class Child {
 public:
  Child(pid_t pid, UniqueFd out) : pid_(pid), out_(std::move(out)) {}
  ~Child() {
    if (pid_ > 0) Wait();
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Everything the child writes, up to its end; nullopt as soon as it passes `limit`.
  std::optional<std::vector<uint8_t>> ReadAll(size_t limit) {
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    while (true) {
      const ssize_t n = ::read(out_.Get(), buffer, sizeof buffer);
      if (n == 0) return bytes;
      if (n < 0) {
        if (errno == EINTR) continue;
        return std::nullopt;
      }
      if (static_cast<size_t>(n) > limit - bytes.size()) return std::nullopt;
      bytes.insert(bytes.end(), buffer, buffer + n);
    }
  }

  // The wait status.
  int Wait() {
    out_.Reset();
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_;
  UniqueFd out_;
};

// Runs argv[0] (a full path) and returns its standard output when it ends with status 0.
std::optional<std::vector<uint8_t>> RunForOutput(const std::vector<std::string>& argv,
                                                 size_t limit) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  UniqueFd readEnd(fds[0]), writeEnd(fds[1]);

  SpawnActions actions;
  if (::posix_spawn_file_actions_adddup2(actions.Get(), writeEnd.Get(), STDOUT_FILENO) != 0)
    return std::nullopt;
  // The child starts with no blocked signals and SIGPIPE at its default, whatever ours are.
  SpawnAttributes attributes;
  sigset_t none, pipe;
  sigemptyset(&none);
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  ::posix_spawnattr_setsigmask(attributes.Get(), &none);
  ::posix_spawnattr_setsigdefault(attributes.Get(), &pipe);
  ::posix_spawnattr_setflags(attributes.Get(), POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  if (::posix_spawn(&pid, args[0], actions.Get(), attributes.Get(), args.data(), environ) != 0)
    return std::nullopt;  // e.g. no pkexec on this system
  Child child(pid, std::move(readEnd));
  writeEnd.Reset();  // the child holds the only write end: its end is our end of file

  auto bytes = child.ReadAll(limit);
  const int status = child.Wait();
  // 126: the user cancelled the password dialog; 127: not authorised, or pkexec failed.
  if (!bytes || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return bytes;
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
  settings.kept = RunForOutput({settings.pkexec.string(), helper->string(), "dump", "-"}, limit);
  return settings.kept;
}

os_linux::ScopedElevationCommand::ScopedElevationCommand(std::filesystem::path pkexec,
                                                         std::filesystem::path installedHelper,
                                                         bool enabled) {
  const std::lock_guard lock(SettingsMutex());
  ElevationSettings& settings = Settings();
  enabled_ = std::exchange(settings.enabled, enabled);
  pkexec_ = std::exchange(settings.pkexec, std::move(pkexec));
  installedHelper_ = std::exchange(settings.installedHelper, std::move(installedHelper));
  settings.kept.reset();
}

os_linux::ScopedElevationCommand::~ScopedElevationCommand() {
  const std::lock_guard lock(SettingsMutex());
  ElevationSettings& settings = Settings();
  settings.enabled = enabled_;
  settings.pkexec = std::move(pkexec_);
  settings.installedHelper = std::move(installedHelper_);
  settings.kept.reset();
}

}  // namespace brask::platform
