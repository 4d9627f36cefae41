#include "cli/Commands.h"

namespace brask::cli {

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"structures", "structures [--from FILE [--smbios-version X.Y]]",
       "list the structures of the table: position, type number and name, length, handle",
       &RunStructures, false},
      {"dump", "dump FILE|-",
       "save this machine's SMBIOS table to FILE (8-byte-header format); - writes it to "
       "standard output",
       &RunDump, true},
      {"report", "report [--from FILE [--smbios-version X.Y]]",
       "print the detailed hardware report (UTF-8); with --from, no graphics section text and no "
       "checks of this machine",
       &RunReport, false},
      {"label", "label [--from FILE [--smbios-version X.Y]]",
       "print the label lines: processor, memory, graphics card (and the main disk where "
       "BraskSerwis.ini asks for it)",
       &RunLabel, false},
      {"save", "save [--from FILE [--smbios-version X.Y]]",
       "write the label lines to Komputery/YYYY-MM-DD hh_mm_ss.txt beside brask (in the home "
       "folder when brask is installed under /usr or /opt); print its path",
       &RunSave, false},
      {"json", "json [--from FILE [--smbios-version X.Y]] [--compact]",
       "print every structure decoded, the label lines, the graphics adapters and this machine's "
       "facts and checks as JSON (UTF-8)",
       &RunJson, false},
      {"send",
       "send --server URL [--from FILE [--smbios-version X.Y]] [--name NAME] [--ca-file FILE]\n"
       "  send --server URL --file DOCUMENT [--ca-file FILE]",
       "post this machine's OCS Inventory NG document (or a saved one) to the server (http:// or "
       "https://, zlib as OCS agents send it); print the device id and the server's answer. A "
       "user name in the URL is sent with the password of the environment variable "
       "BRASK_SERVER_PASSWORD",
       &RunSend, false},
      {"inventory",
       "inventory --format glpi|ocs [--from FILE [--smbios-version X.Y]] [--name NAME]",
       "print this machine's inventory for the inventory server: GLPI's JSON or OCS Inventory "
       "NG's XML (UTF-8); --name sets the computer's name, --from gives only the firmware's part",
       &RunInventory, false},
  };
  return commands;
}

}  // namespace brask::cli
