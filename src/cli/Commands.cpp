#include "cli/Commands.h"

namespace brask::cli {

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"structures", "structures [--from FILE [--smbios-version X.Y]]",
       "list the structures of the table: position, type, length, handle", &RunStructures},
      {"dump", "dump FILE", "save this machine's SMBIOS table to FILE (8-byte-header format)",
       &RunDump},
  };
  return commands;
}

}  // namespace brask::cli
