// brask: the command-line companion of Brask Serwis, for headless use.
#include <clocale>

#include "cli/Commands.h"
#include "platform/Com.h"
#include "platform/Console.h"

int main(int argc, char** argv) {
  brask::platform::ComScope com;
  const std::vector<std::string> args = brask::platform::CommandLineArguments(argc, argv);
  try {
    const auto options = brask::cli::ParseOptions(args);
    if (options.command == "help") {
      brask::platform::WriteStdout(brask::cli::HelpText());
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
    brask::platform::WriteStderr("brask: " + std::string(e.what()) + "\n\n" +
                                 brask::cli::HelpText());
    return 2;
  } catch (const std::exception& e) {
    brask::platform::WriteStderr("brask: " + std::string(e.what()) + "\n");
    return 1;
  }
}
