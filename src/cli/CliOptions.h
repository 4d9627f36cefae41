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
};

Options ParseOptions(const std::vector<std::string>& args);

// This machine's table, or the file of --from.
std::unique_ptr<TSmbiosReader> OpenReader(const Options& options);

}  // namespace brask::cli
