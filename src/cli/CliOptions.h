#pragma once
// The command line of `brask`: one command, then options.
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "smbios/uSmbiosReader.h"

namespace brask::cli {

// Bad usage: exit code 2 with the usage text.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Options {
  std::string command;
  std::vector<std::string> positional;
  std::optional<std::filesystem::path> from;         // --from FILE
  std::optional<std::pair<int, int>> smbiosVersion;  // --smbios-version X.Y (bare tables)
  bool compact = false;                              // --compact (json)
  std::optional<std::string> format;                 // --format glpi|ocs (inventory)
  std::optional<std::string> name;                   // --name NAME: the computer's name
  std::optional<std::string> server;                 // --server URL (send)
  std::optional<std::filesystem::path> file;         // --file DOCUMENT (send: a saved document)
  std::optional<std::filesystem::path> caFile;       // --ca-file FILE (send)
};

Options ParseOptions(const std::vector<std::string>& args);

// The path a file name argument names. Arguments are UTF-8 on every system (on Windows made
// from the UTF-16 command line), where a narrow path would be read in the ANSI code page.
std::filesystem::path PathArgument(const std::string& utf8);

// This machine's table, or the file of --from. When this machine's firmware shows no table,
// the reader is empty (as in the window) and a line that says so is added to `warnings`.
std::unique_ptr<smbios::TSmbiosReader> OpenReader(const Options& options, std::string& warnings);

// That this machine's firmware shows no SMBIOS table, and where the system was asked.
std::string NoTableMessage();

}  // namespace brask::cli
