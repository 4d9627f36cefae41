/*
 * Makes the system calls once, in a static's initializer; later calls get the same answer, a
 * refusal included.
 */
#include "support/linux/PrivateMounts.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace brask::test {

std::string PrivateMounts() {
  static const std::string refusal = []() -> std::string {
    if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
    // Without this, mounts could still propagate to the namespace the process left.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return std::string("mount --make-rprivate /: ") + std::strerror(errno);
    return {};
  }();
  return refusal;
}

}  // namespace brask::test
