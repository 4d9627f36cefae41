#pragma once
// The firmware's table read with the administrator's rights, for a program that itself runs as
// the user. Linux: `pkexec <brask> dump -`; polkit asks for the password and brask writes the
// table dump to a pipe. Windows: nothing to do (the tables are readable by every user).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace brask::platform {

// Switches ElevatedTableDump on for this process. Only the window does: brask is the helper it
// runs, and must never ask for rights itself. The helper is the brask beside the running
// program, else `installedHelper` (the brask of an installed copy).
void EnableElevatedTableDump(std::filesystem::path installedHelper);

// What the helper wrote to standard output (`brask dump -`: the 8-byte header and the table),
// at most `limit` bytes. nullopt when not switched on, when running as root already, when the
// helper or pkexec is missing, when the user cancels or leaves the password dialog unanswered
// for two minutes, or when the helper fails or writes more than `limit` bytes; pkexec and brask
// say why on standard error, which we pass on. Throws base::AccessDenied, with a message that
// says what to do, when no password dialog could be shown (no authentication agent runs).
// Once a run succeeded, its bytes are kept for the rest of the process: the table does not
// change, and the password is asked once.
std::optional<std::vector<uint8_t>> ElevatedTableDump(size_t limit);

}  // namespace brask::platform
