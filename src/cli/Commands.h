#pragma once
// The commands of `brask`. Each writes its output to `out` (UTF-8) and its warnings, whole
// lines for standard error, to `warnings`; it throws base::Error on failure.
#include <ostream>
#include <string>
#include <vector>

#include "cli/CliOptions.h"

namespace brask::cli {

struct Command {
  const char* name;
  const char* synopsis;
  const char* summary;
  void (*run)(const Options& options, std::ostream& out, std::ostream& warnings);
  // The output is bytes, not text: written to standard output as they are, never widened.
  bool binaryOutput = false;
};

void RunStructures(const Options& options, std::ostream& out, std::ostream& warnings);
void RunDump(const Options& options, std::ostream& out, std::ostream& warnings);
void RunReport(const Options& options, std::ostream& out, std::ostream& warnings);
void RunLabel(const Options& options, std::ostream& out, std::ostream& warnings);
void RunSave(const Options& options, std::ostream& out, std::ostream& warnings);
void RunJson(const Options& options, std::ostream& out, std::ostream& warnings);

const std::vector<Command>& Commands();

}  // namespace brask::cli
