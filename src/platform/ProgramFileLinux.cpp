/*
 * Follows the kernel's link to the running executable, taking failure as an error code so that the
 * message can add a hint.
 */
#include "platform/Error.h"
#include "platform/ProgramFile.h"

namespace brask::platform {

std::filesystem::path RunningProgramFile() {
  std::error_code ec;
  std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec)
    throw Error("Cannot find the program's own file through /proc/self/exe: " + ec.message() +
                ". Is /proc mounted?");
  return file;
}

}  // namespace brask::platform
