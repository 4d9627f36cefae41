/*
 * Ties each command word to the function that runs it and to its help text. main searches this
 * table for the word ParseOptions found and calls the entry's `run`, and Usage prints the synopsis
 * and summary of the same entries, so a command added here is both runnable and listed.
 */
#include "cli/Commands.h"

namespace brask::cli {

// Names must differ, since main runs the first match. "help" and "version" are answered by main
// before the search, so entries with those names would never run.
const std::vector<Command>& Commands() {
  // Built on the first call and kept until the program ends, which keeps the returned reference
  // valid. The order here is the order in the help. The last field is true for dump alone, because
  // "dump -" returns the raw table.
  static const std::vector<Command> commands = {
      {"structures", "structures [--from FILE [--smbios-version X.Y]]",
       "list the structures of the table: position, type number and name, length, handle",
       &RunStructures, false},
      {"dump", "dump FILE|-",
       "save this machine's SMBIOS table to FILE (8-byte-header format); - writes it to "
       "standard output",
       &RunDump, true},
      {"report", "report [--from FILE [--smbios-version X.Y]]",
       "print the detailed hardware report (UTF-8); with --from, no graphics section text",
       &RunReport, false},
      {"label", "label [--from FILE [--smbios-version X.Y]]",
       "print the three label lines: processor, memory, graphics card", &RunLabel, false},
      {"save", "save [--from FILE [--smbios-version X.Y]] [--name NAME]",
       "write the label lines to Komputery/YYYY-MM-DD hh_mm_ss.txt beside brask (in the home "
       "folder when brask is installed under /usr or /opt); print its path. With a settings "
       "file BraskSerwis.ini ([Inventory] Files=glpi, ocs; Server=URL) also write the inventory "
       "files beside it (.json, .xml) and send the inventory to the OCS server",
       &RunSave, false},
      {"json", "json [--from FILE [--smbios-version X.Y]] [--compact]",
       "print every structure decoded, the label lines and the graphics adapters as JSON (UTF-8)",
       &RunJson, false},
      {"inventory",
       "inventory --format glpi|ocs [--from FILE [--smbios-version X.Y]] [--name NAME]",
       "print this machine's inventory for the inventory server: GLPI's JSON or OCS Inventory "
       "NG's XML (UTF-8); --name sets the computer's name, --from gives only the firmware's part",
       &RunInventory, false},
      {"send", "send --server URL --file DOCUMENT [--ca-file FILE]",
       "post a saved OCS Inventory NG document to the server (http:// or https://, zlib as OCS "
       "agents send it); print the device id and the server's answer. A user name in the URL "
       "is sent with the password of the environment variable BRASK_SERVER_PASSWORD",
       &RunSend, false},
  };
  return commands;
}

}  // namespace brask::cli
