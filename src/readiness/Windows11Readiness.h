#pragma once
// Whether this PC can take Windows 11, by Microsoft's published minimum requirements: each
// requirement met, not met or unknown from the facts, and the verdict from them all.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/FirmwareSecurity.h"

namespace brask::readiness {

// The facts the requirements are judged on; each one the machine does not state stays empty.
struct ReadinessInput {
  std::optional<std::string> processorModel;  // SMBIOS Processor Version / the brand string
  std::optional<uint32_t> processorCores;
  std::optional<uint32_t> processorSpeedMHz;  // the maximum speed, else the current one
  std::optional<bool> processor64Bit;
  std::optional<uint64_t> memoryBytes;   // installed
  std::vector<uint64_t> diskSizesBytes;  // the physical disks; empty: none known
  std::optional<machine::FirmwareSecurity> firmware;
};

enum class Requirement {
  Tpm20,
  UefiSecureBoot,
  Memory,
  Storage,
  Processor64Bit,
  ProcessorCores,
  ProcessorSpeed,
  ProcessorListed
};
enum class Outcome { Met, NotMet, Unknown };
enum class Verdict { Ready, NotReady, Unknown };

struct RequirementResult {
  Requirement requirement;
  Outcome outcome;
  std::string text;  // English, for the report: "TPM 2.0: none found"
};

struct Readiness {
  // Not ready when any requirement is not met; else unknown when any is unknown; else ready.
  Verdict verdict = Verdict::Unknown;
  std::vector<RequirementResult> requirements;  // every requirement, in the order above
  std::optional<std::string> listedModel;       // the lists' name of the processor, when on them
  std::string listDate;                         // the date of Microsoft's lists
};

Readiness EvaluateWindows11Readiness(const ReadinessInput& input);

}  // namespace brask::readiness
