#include "support/linux/PrivateMounts.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brask::test {

namespace {

// The two steps of a private mount namespace; 0, or which step failed (1 or 2) with errno set.
int MakePrivateMounts() {
  if (::unshare(CLONE_NEWNS) != 0) return 1;
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 2;
  return 0;
}

std::string Refusal(int step, int error) {
  if (step == 1) return std::string("unshare: ") + std::strerror(error);
  return std::string("mount --make-rprivate /: ") + std::strerror(error);
}

}  // namespace

std::string PrivateMounts() {
  static const std::string refusal = []() -> std::string {
    // A namespace of our own whose / cannot be made private (a chroot, whose / is no mount
    // point) would pass our mounts on to everyone else's: a child tries both steps first, so a
    // refusal leaves this process as it was.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return std::string("pipe: ") + std::strerror(errno);
    const pid_t child = ::fork();
    if (child < 0) return std::string("fork: ") + std::strerror(errno);
    if (child == 0) {
      ::close(pipeEnds[0]);
      const int result[2] = {MakePrivateMounts(), errno};
      const ssize_t written = ::write(pipeEnds[1], result, sizeof result);
      ::_exit(written == sizeof result ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    int result[2] = {0, 0};
    const ssize_t got = ::read(pipeEnds[0], result, sizeof result);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (got != sizeof result) return "the trial of a private mount namespace did not report";
    if (result[0] != 0) return Refusal(result[0], result[1]);
    if (const int step = MakePrivateMounts(); step != 0) return Refusal(step, errno);
    return {};
  }();
  return refusal;
}

}  // namespace brask::test
