#pragma once
// The commands of `brask`. Each returns its whole output (UTF-8 text, or bytes where the
// command says so) and adds its warnings, whole lines for standard error, to `warnings`; it
// throws base::Error on failure, UsageError on bad usage.
#include <optional>
#include <string>
#include <vector>

#include "base/Error.h"
#include "cli/CliOptions.h"
#include "graphics/GraphicsAdapters.h"
#include "inventory/MachineInventory.h"

namespace brask::cli {

// A failure after part of the command's work is done: main prints `output` (what was done),
// then the message, and exits with 1.
class FailedAfterOutput : public base::Error {
 public:
  FailedAfterOutput(std::string doneOutput, const std::string& message)
      : base::Error(message), output(std::move(doneOutput)) {}
  std::string output;
};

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
std::string RunSend(const Options& options, std::string& warnings);
std::string RunInventory(const Options& options, std::string& warnings);

const std::vector<Command>& Commands();

// What `brask --help` prints: every command of Commands() with its summary, the README's
// command list word for word.
std::string HelpText();

// The machine a document describes: the table of --from alone, or this machine with its
// graphics adapters and facts (a warning line for each source that fails); named by --name
// where given.
inventory::MachineInventory InventoryMachine(const Options& options,
                                             const smbios::TSmbiosReader& reader,
                                             std::string& warnings);

}  // namespace brask::cli
