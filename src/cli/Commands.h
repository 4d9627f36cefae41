#pragma once
// The commands of `brask`. Each writes its output to `out` (UTF-8) and throws brask::Error on
// failure.
#include <ostream>
#include <string>
#include <vector>

#include "cli/CliOptions.h"

namespace brask::cli {

struct Command {
  const char* name;
  const char* synopsis;
  const char* summary;
  void (*run)(const Options& options, std::ostream& out);
  // The output is bytes, not text: written to standard output as they are, never widened.
  bool binaryOutput = false;
};

void RunStructures(const Options& options, std::ostream& out);
void RunDump(const Options& options, std::ostream& out);
void RunReport(const Options& options, std::ostream& out);
void RunLabel(const Options& options, std::ostream& out);
void RunSave(const Options& options, std::ostream& out);
void RunJson(const Options& options, std::ostream& out);

const std::vector<Command>& Commands();

}  // namespace brask::cli
