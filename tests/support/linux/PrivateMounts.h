#pragma once
// Tests that mount file systems (a full tmpfs, a read-only folder) do it in a mount namespace of
// the test program's own, so that nobody else sees those mounts.
#include <string>

namespace brask::test {

// Moves this process into its own mount namespace once, on the first call. Empty when in place,
// otherwise why the system refuses one (it needs root, and a / that is a mount point: not so in
// a chroot); a refusal leaves the process in the namespace it was in.
std::string PrivateMounts();

}  // namespace brask::test
