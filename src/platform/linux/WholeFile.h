#pragma once
// The ways a complete file gets its name on Linux without replacing anything, each taken when
// the file system refuses the one before. Apart from WholeFile so that tests can try every way
// on whatever file system they run on.
#include <filesystem>

namespace brask::platform::os_linux {

enum class NamingWay {
  kHardLink,         // link(), then the temporary name goes: atomic wherever hard links exist
  kRenameNoReplace,  // renameat2(RENAME_NOREPLACE): FAT and exFAT have it, no hard links
  kPlaceholder,      // open(O_CREAT | O_EXCL) holds the name, rename() fills it in one step
};

// Gives `temporary` the name `target` of the same folder, beginning with the way `first`.
// False when the name is taken (the entry stays as it was, `temporary` too). FileCreateError
// with the system's reason when even the last way fails otherwise.
bool NameWithoutReplacing(const std::filesystem::path& temporary,
                          const std::filesystem::path& target, NamingWay first);

}  // namespace brask::platform::os_linux
