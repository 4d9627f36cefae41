#include "robust/RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace brask::test {

namespace {

// In the child, between fork and exec (the test process runs one thread).
[[noreturn]] void StartProgram(const std::string& program, char* const* argv, char* const* envp,
                               int out, int err, const ProgramSetup& setup) {
  switch (setup.output) {
    case ProgramSetup::Output::Collected:
      dup2(out, 1);
      break;
    case ProgramSetup::Output::DevFull: {
      const int full = open("/dev/full", O_WRONLY);
      if (full < 0) _exit(kSetupFailed);
      dup2(full, 1);
      break;
    }
    case ProgramSetup::Output::PipeWithoutReader: {
      int pipeEnds[2];
      if (pipe(pipeEnds) != 0) _exit(kSetupFailed);
      close(pipeEnds[0]);
      dup2(pipeEnds[1], 1);
      break;
    }
  }
  dup2(err, 2);
  signal(SIGPIPE, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (setup.inChild && !setup.inChild()) _exit(kSetupFailed);
  execve(program.c_str(), argv, envp);
  _exit(127);
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const ProgramSetup& setup) {
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
    throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : setup.environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (pid == 0) StartProgram(program, argv.data(), envp.data(), out[1], err[1], setup);
  close(out[1]);
  close(err[1]);

  // Both pipes are drained together, so a program that fills one cannot block on it.
  ProgramResult result;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(setup.timeoutSeconds);
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  while (open > 0) {
    int wait = -1;
    if (setup.timeoutSeconds > 0 && !result.timedOut) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        kill(pid, SIGKILL);
        result.timedOut = true;
      } else {
        wait = static_cast<int>(left.count());
      }
    }
    const int ready = poll(fds, 2, wait);
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[65536];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return result;
}

}  // namespace brask::test
