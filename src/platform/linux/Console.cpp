#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "base/Error.h"
#include "platform/Console.h"

namespace brask::platform {

namespace {

// Writes all of `bytes` to `fd`; the error number of a failed write, or 0. SIGPIPE is held
// back meanwhile, so that a pipe without a reader shows as EPIPE instead of ending the program.
int WriteAll(int fd, std::string_view bytes) {
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  int error = 0;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  if (error == EPIPE && !sigismember(&previous, SIGPIPE)) {
    // Take the SIGPIPE this write raised, so that it is not delivered once unblocked.
    const timespec now{0, 0};
    while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return error;
}

void WriteOutput(std::string_view bytes) {
  std::fflush(stdout);
  const int error = WriteAll(STDOUT_FILENO, bytes);
  if (error != 0 && error != EPIPE)
    throw base::Error(std::string("cannot write to standard output: ") + std::strerror(error));
}

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void WriteStdout(std::string_view utf8) {
  WriteOutput(utf8);
}

void WriteStdoutBytes(std::string_view bytes) {
  WriteOutput(bytes);
}

void WriteStderr(std::string_view utf8) {
  std::fflush(stderr);
  WriteAll(STDERR_FILENO, utf8);
}

}  // namespace brask::platform
