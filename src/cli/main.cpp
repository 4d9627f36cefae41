// brask: the command-line companion of Brask Serwis, for headless use.
#include <clocale>
#include <string>

#include "cli/Commands.h"
#include "platform/Com.h"
#include "platform/Console.h"

namespace {

std::string Usage() {
  std::string out = "Usage: brask COMMAND [OPTIONS]\n\nCommands:\n";
  for (const auto& c : brask::cli::Commands())
    out.append("  ").append(c.synopsis).append("\n      ").append(c.summary).append("\n");
  out += "  --version\n      print the program's version\n";
  out +=
      "\nWith --from FILE the table comes from a dump file (8-byte-header format or dmidecode\n"
      "--dump-bin); --smbios-version X.Y reads FILE as a bare table of that version.\n"
      "Exit status: 0 success, 1 error, 2 bad usage.\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  brask::platform::ComScope com;
  const std::vector<std::string> args = brask::platform::CommandLineArguments(argc, argv);
  try {
    const auto options = brask::cli::ParseOptions(args);
    if (options.command == "help") {
      brask::platform::WriteStdout(Usage());
      return 0;
    }
    if (options.command == "version") {
      brask::platform::WriteStdout("brask " BRASK_VERSION "\n");
      return 0;
    }
    if (options.command.empty()) throw brask::cli::UsageError("no command given");
    // The user's locale decides the ANSI code page and the number separators of the report; the
    // help and the version, plain ASCII, go without it (reading the locale costs more than
    // printing them).
    std::setlocale(LC_ALL, "");
    for (const auto& c : brask::cli::Commands()) {
      if (options.command != c.name) continue;
      // Collected first, so that an error leaves no half-printed output behind it.
      std::string out, warnings;
      try {
        out = c.run(options, warnings);
      } catch (...) {
        brask::platform::WriteStderr(warnings);
        throw;
      }
      brask::platform::WriteStderr(warnings);
      if (c.binaryOutput)
        brask::platform::WriteStdoutBytes(out);
      else
        brask::platform::WriteStdout(out);
      return 0;
    }
    throw brask::cli::UsageError("unknown command " + options.command);
  } catch (const brask::cli::FailedAfterOutput& e) {
    brask::platform::WriteStdout(e.output);
    brask::platform::WriteStderr("brask: " + std::string(e.what()) + "\n");
    return 1;
  } catch (const brask::cli::UsageError& e) {
    brask::platform::WriteStderr("brask: " + std::string(e.what()) + "\n\n" + Usage());
    return 2;
  } catch (const std::exception& e) {
    brask::platform::WriteStderr("brask: " + std::string(e.what()) + "\n");
    return 1;
  }
}
