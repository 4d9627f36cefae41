#pragma once
// The commands of `brask`. Each returns its whole output (UTF-8 text, or bytes where the
// command says so) and adds its warnings, whole lines for standard error, to `warnings`; it
// throws base::Error on failure, UsageError on bad usage.
#include <string>
#include <vector>

#include "cli/CliOptions.h"

namespace brask::cli {

struct Command {
  const char* name;
  const char* synopsis;
  const char* summary;
  std::string (*run)(const Options& options, std::string& warnings);
  // The output is bytes, not text: written to standard output as they are, never widened.
  bool binaryOutput = false;
};

std::string RunStructures(const Options& options, std::string& warnings);
std::string RunDump(const Options& options, std::string& warnings);
std::string RunReport(const Options& options, std::string& warnings);
std::string RunLabel(const Options& options, std::string& warnings);
std::string RunSave(const Options& options, std::string& warnings);
std::string RunJson(const Options& options, std::string& warnings);
std::string RunInventory(const Options& options, std::string& warnings);

const std::vector<Command>& Commands();

}  // namespace brask::cli
