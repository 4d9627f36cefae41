// brask: the command-line companion of Brask Serwis, for headless use.
#include <clocale>
#include <iostream>
#include <sstream>

#include "cli/Commands.h"
#include "platform/Com.h"

namespace {

void PrintUsage(std::ostream& out) {
  out << "Usage: brask COMMAND [OPTIONS]\n\nCommands:\n";
  for (const auto& c : brask::cli::Commands())
    out << "  " << c.synopsis << "\n      " << c.summary << "\n";
  out << "\nWith --from FILE the table comes from a dump file (8-byte-header format or dmidecode\n"
         "--dump-bin); --smbios-version X.Y reads FILE as a bare table of that version.\n"
         "Exit status: 0 success, 1 error, 2 bad usage.\n";
}

}  // namespace

int main(int argc, char** argv) {
  // The user's locale decides the ANSI code page and the number separators of the report.
  std::setlocale(LC_ALL, "");
  brask::platform::ComScope com;
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    const auto options = brask::cli::ParseOptions(args);
    if (options.command == "help") {
      PrintUsage(std::cout);
      return 0;
    }
    if (options.command.empty()) throw brask::cli::UsageError("no command given");
    for (const auto& c : brask::cli::Commands()) {
      if (options.command != c.name) continue;
      // Collected first, so that an error leaves no half-printed output behind it.
      std::ostringstream out;
      c.run(options, out);
      std::cout << out.str() << std::flush;
      return 0;
    }
    throw brask::cli::UsageError("unknown command " + options.command);
  } catch (const brask::cli::UsageError& e) {
    std::cerr << "brask: " << e.what() << "\n\n";
    PrintUsage(std::cerr);
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "brask: " << e.what() << "\n";
    return 1;
  }
}
