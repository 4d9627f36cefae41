/*
 * Keeps one table that serves both to run the commands and to document them. main compares the
 * command word with the name in each row and calls that row's function, while HelpText prints the
 * synopsis and summary of the same rows, so a new row is at once callable and listed. The table is
 * built on the first call and shared from then on.
 */
#include "cli/Commands.h"

#include <algorithm>
#include <string_view>

namespace brask::cli {

// Rows are filled by position: name, synopsis, summary, function, binaryOutput. Only dump sets the
// last to true, because with - its output is the raw table, which main must write as bytes.
const std::vector<Command>& Commands() {
  // In the order `brask --help` and the README list them.
  static const std::vector<Command> commands = {
      {"report", "report [--from FILE [--smbios-version X.Y]]",
       "print the detailed hardware report, as the window's second tab shows it (UTF-8); with "
       "--from, no graphics section text and no checks of this machine",
       &RunReport, false},
      {"label", "label [--from FILE [--smbios-version X.Y]]",
       "print the label lines: processor, memory, graphics card, and the main disk where "
       "BraskSerwis.ini asks for it",
       &RunLabel, false},
      {"json", "json [--from FILE [--smbios-version X.Y]] [--compact]",
       "print one JSON document (UTF-8): every structure decoded, the label lines, the graphics "
       "adapters and, without --from, this machine's computer name, operating system, disks, "
       "network adapters and checks (disk health, batteries, displays, firmware security, "
       "Windows 11 readiness)",
       &RunJson, false},
      {"save", "save [--from FILE [--smbios-version X.Y]] [--name NAME]",
       "write the label lines as the window's button does, to a file named by the date and time "
       "in Komputery beside brask (in the home folder when brask is installed under /usr or /opt), "
       "and print "
       "its path; then deliver the inventory as BraskSerwis.ini asks (beside brask, or in "
       "~/.config/BraskSerwis when installed): the GLPI and OCS files beside the label and the "
       "send to the OCS server, one line each; --name sets the computer's name",
       &RunSave, false},
      {"inventory",
       "inventory --format glpi|ocs [--from FILE [--smbios-version X.Y]] [--name NAME]",
       "print this machine's inventory for the inventory server: GLPI's JSON or OCS Inventory "
       "NG's XML (UTF-8); --name sets the computer's name, --from gives only the firmware's part",
       &RunInventory, false},
      {"structures", "structures [--from FILE [--smbios-version X.Y]]",
       "list the structures of the table: position, type number and name, length, handle",
       &RunStructures, false},
      {"dump", "dump FILE|-",
       "save this machine's SMBIOS table to FILE (8-byte-header format); - writes it to "
       "standard output",
       &RunDump, true},
      {"send",
       "send --server URL [--from FILE [--smbios-version X.Y]] [--name NAME] [--ca-file FILE]\n"
       "  send --server URL --file DOCUMENT [--ca-file FILE]",
       "post this machine's OCS Inventory NG document (or a saved one) to the server (http:// or "
       "https://, zlib as OCS agents send it); print the device id and the server's answer. A "
       "user name in the URL is sent with the password of the environment variable "
       "BRASK_SERVER_PASSWORD",
       &RunSend, false},
  };
  // The reference stays valid after the return because the vector is static.
  return commands;
}

namespace {

// `text` in lines of at most `width` characters (a longer word stands alone), each after
// `indent`.
std::string Wrapped(std::string_view text, const std::string& indent, std::size_t width) {
  // Split by hand, not with a string stream: the first stream of a run sets up the C++
  // locales, a cost the help need not pay.
  constexpr std::string_view kBlanks = " \t\n";
  std::string out, line;
  // Runs of blanks count as one break. After the last word `start` is the text's size, where the
  // search finds nothing and the loop ends; empty or blank text gives no lines.
  for (std::size_t start = text.find_first_not_of(kBlanks); start != std::string_view::npos;
       start = text.find_first_not_of(kBlanks, start)) {
    // The last word has no blank after it, so the search gives npos and min brings it back to the
    // text's size.
    const std::size_t end = std::min(text.find_first_of(kBlanks, start), text.size());
    const std::string_view word = text.substr(start, end - start);
    start = end;
    // The 1 is the blank before the word. With indent 6 and width 80, a line of 70 takes a word of
    // 3 (6 + 70 + 1 + 3 = 80), but a word of 4 makes 81 and starts a new line. The test for an
    // empty line keeps an overlong word from putting out a blank line first.
    if (!line.empty() && indent.size() + line.size() + 1 + word.size() > width) {
      out += indent + line + "\n";
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  // The loop writes a line only when the next word does not fit, so the last one is still waiting
  // here.
  if (!line.empty()) out += indent + line + "\n";
  return out;
}

}  // namespace

std::string HelpText() {
  constexpr std::size_t kWidth = 80;
  const std::string indent(6, ' ');
  // Appended piece by piece: g++ 12 at -O3 sees overlapping copies in chains of operator+.
  std::string out = "Usage: brask COMMAND [OPTIONS]\n\nCommands:\n";
  // Only the summary is wrapped. The synopsis goes out as it stands after two blanks, which is why
  // the one of send carries its own line break and indent.
  const auto entry = [&](const char* synopsis, const char* summary) {
    out.append("  ").append(synopsis).append("\n").append(Wrapped(summary, indent, kWidth));
  };
  for (const auto& c : Commands()) entry(c.synopsis, c.summary);
  // These two are not rows of Commands(): main answers them itself before it looks through the
  // table, so they are listed by hand.
  entry("--version", "print the program's version");
  entry("--help", "print this text");
  out.append("\n").append(
      Wrapped("With --from FILE the table comes from a dump file "
              "(8-byte-header format or dmidecode --dump-bin); "
              "--smbios-version X.Y reads FILE as a bare table of that "
              "version.",
              "", kWidth));
  // These are the values main returns; a failure after part of the work is done also counts as 1.
  out.append("Exit status: 0 success, 1 error, 2 bad usage.\n");
  return out;
}

}  // namespace brask::cli
