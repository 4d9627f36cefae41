/*
 * Turns the command line into an Options value and, from that, into an open table reader.
 * ParseOptions walks the arguments once and then checks which options may stand together, so the
 * commands need not repeat those checks. OpenReader runs later, from the commands, and picks its
 * source by `from` and `smbiosVersion`. Wrong usage found here leaves as UsageError, while an
 * absent firmware table only adds a warning.
 */
#include "cli/CliOptions.h"

#include "base/Error.h"
#include "platform/FirmwareTables.h"
#include "smbios/DumpFile.h"

namespace brask::cli {

namespace {

// Splits at the first dot and reads both sides as whole numbers, not as a decimal: "3.10" gives
// {3, 10}. "3.2.1" fails because its second part, "2.1", holds a dot.
std::pair<int, int> ParseVersion(const std::string& text) {
  const size_t dot = text.find('.');
  const auto number = [&](const std::string& part) {
    // Checked before std::stoi, which throws its own exceptions on empty text or a number too
    // large for int. Three digits at most always fit.
    if (part.empty() || part.size() > 3 ||
        part.find_first_not_of("0123456789") != std::string::npos)
      throw UsageError("--smbios-version takes MAJOR.MINOR, for example 3.2, not \"" + text + "\"");
    const int v = std::stoi(part);
    // OpenReader narrows both numbers to uint8_t, where 256 would turn into 0.
    if (v > 255) throw UsageError("--smbios-version: " + part + " is larger than 255");
    return v;
  };
  if (dot == std::string::npos)
    throw UsageError("--smbios-version takes MAJOR.MINOR, for example 3.2, not \"" + text + "\"");
  return {number(text.substr(0, dot)), number(text.substr(dot + 1))};
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves `i` onto it, so the loop does not read it
    // again as an option or command. `i` is captured by reference for this.
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
      return args[++i];
    };
    if (a == "--from") {
      options.from = PathArgument(value());
    } else if (a == "--smbios-version") {
      options.smbiosVersion = ParseVersion(value());
    } else if (a == "--format") {
      options.format = value();
    } else if (a == "--name") {
      options.name = value();
    } else if (a == "--server") {
      options.server = value();
    } else if (a == "--file") {
      options.file = PathArgument(value());
    } else if (a == "--ca-file") {
      options.caFile = PathArgument(value());
    } else if (a == "--compact") {
      options.compact = true;
    } else if (a == "--help" || a == "-h") {
      options.command = "help";
    } else if (a == "--version") {
      options.command = "version";
    } else if (a.size() > 1 && a[0] == '-') {  // "-" alone is a file name: standard output
      throw UsageError("unknown option " + a);
    } else if (options.command.empty()) {
      // The first bare word is the command and later ones are positional: "dump out.bin" gives
      // command "dump" and positional {"out.bin"}.
      options.command = a;
    } else {
      options.positional.push_back(a);
    }
  }
  // These checks wait until all arguments are read, so the order on the command line does not
  // matter: "--compact json" passes like "json --compact".
  if (options.smbiosVersion && !options.from)
    throw UsageError("--smbios-version goes with --from FILE");
  if (options.compact && options.command != "json") throw UsageError("--compact goes with json");
  if (options.format && options.command != "inventory")
    throw UsageError("--format goes with inventory");
  for (const auto& [given, option] : {std::pair{options.server.has_value(), "--server"},
                                      {options.file.has_value(), "--file"},
                                      {options.caFile.has_value(), "--ca-file"}}) {
    if (given && options.command != "send")
      throw UsageError(std::string(option) + " goes with send");
  }
  if (options.file && options.from)
    throw UsageError("send takes either --file DOCUMENT or --from FILE, not both");
  return options;
}

std::filesystem::path PathArgument(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string NoTableMessage() {
  return "this machine's firmware shows no SMBIOS table (looked in " +
         platform::FirmwareTablesPlace() + ")";
}

// The caller owns the reader. An empty firmware table is no failure here, so a command that cannot
// work without one must test for it, as RunDump does.
std::unique_ptr<smbios::TSmbiosReader> OpenReader(const Options& options, std::string& warnings) {
  if (!options.from) {
    auto reader = std::make_unique<smbios::TSmbiosReader>(true);
    if (reader->RawData().SMBIOSTableData.empty())
      warnings += "brask: warning: " + NoTableMessage() + "\n";
    return reader;
  }
  if (options.smbiosVersion) {
    // The read is bounded by kMaxTableBytes. A bare table carries no version of its own, so the
    // one from the command line goes in with the bytes.
    const auto bytes = smbios::ReadDumpBytes(*options.from, smbios::kMaxTableBytes);
    return std::make_unique<smbios::TSmbiosReader>(
        smbios::FromBareTable(bytes, static_cast<uint8_t>(options.smbiosVersion->first),
                              static_cast<uint8_t>(options.smbiosVersion->second)));
  }
  return std::make_unique<smbios::TSmbiosReader>(*options.from);
}

}  // namespace brask::cli
