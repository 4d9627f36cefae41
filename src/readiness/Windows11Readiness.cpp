/*
 * Turns the facts in a ReadinessInput into eight worded results and one verdict.
 * EvaluateWindows11Readiness calls one helper per requirement; each judges its own part of the
 * input and answers Unknown where the fact it needs is missing. The helpers share no state, but
 * Listed also hands back the listed model's name through its second parameter. The verdict is
 * drawn from the finished results, so it has to come last.
 */
#include "readiness/Windows11Readiness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "readiness/SupportedProcessors.h"

namespace brask::readiness {
namespace {

using machine::BootMode;
using machine::SecureBootState;
using machine::TpmVersion;

constexpr uint64_t kMemoryNeeded = 4ull << 30;          // 4 GB of memory, as modules count it
// Decimal, unlike the memory limit: a disk sold as 64 GB holds about 64,000,000,000 bytes and
// would fail against 64 << 30, which is 68,719,476,736.
constexpr uint64_t kStorageNeeded = 64'000'000'000ull;  // 64 GB of storage, as disks are sold
constexpr uint32_t kCoresNeeded = 2, kSpeedNeededMHz = 1000;

// "8 GB", "3.8 GB": one decimal where it is not whole.
std::string Gigabytes(double value) {
  char text[32];
  // Rounded before the whole-number test, so that the test sees what is printed: 7.96 becomes 8.0
  // and gives "8 GB", 3.84 becomes 3.8 and gives "3.8 GB".
  const double tenths = std::round(value * 10.0) / 10.0;
  std::snprintf(text, sizeof text, tenths == std::floor(tenths) ? "%.0f GB" : "%.1f GB", tenths);
  return text;
}

RequirementResult Tpm(const std::optional<machine::FirmwareSecurity>& firmware) {
  // Empty means nothing was read, which is Unknown; TpmVersion::None is a reading that found no
  // TPM, which is NotMet.
  const auto tpm = firmware ? firmware->tpm : std::nullopt;
  if (!tpm) return {Requirement::Tpm20, Outcome::Unknown, "TPM 2.0: the TPM could not be read"};
  switch (*tpm) {
    case TpmVersion::V2_0:
      return {Requirement::Tpm20, Outcome::Met, "TPM 2.0: present"};
    case TpmVersion::V1_2:
      return {Requirement::Tpm20, Outcome::NotMet, "TPM 2.0: the TPM is version 1.2"};
    case TpmVersion::None:
      break;
  }
  return {Requirement::Tpm20, Outcome::NotMet, "TPM 2.0: none found"};
}

RequirementResult SecureBoot(const std::optional<machine::FirmwareSecurity>& firmware) {
  constexpr auto kRequirement = Requirement::UefiSecureBoot;
  const auto mode = firmware ? firmware->bootMode : std::nullopt;
  // Tested before the Secure Boot state, because legacy mode settles the result even when that
  // state is empty.
  if (mode == BootMode::Legacy) {
    return {kRequirement, Outcome::NotMet,
            "UEFI with Secure Boot: the PC boots in legacy BIOS mode"};
  }
  const auto state = firmware ? firmware->secureBoot : std::nullopt;
  // An empty mode also compares unequal to Uefi, so it ends here and never reaches the dereference
  // of state.
  if (mode != BootMode::Uefi || !state) {
    return {kRequirement, Outcome::Unknown,
            "UEFI with Secure Boot: the boot mode could not be read"};
  }
  switch (*state) {
    case SecureBootState::On:
      return {kRequirement, Outcome::Met, "UEFI with Secure Boot: on"};
    // Being able to do Secure Boot is enough, so a PC with it switched off still meets the
    // requirement.
    case SecureBootState::Off:
      return {kRequirement, Outcome::Met, "UEFI with Secure Boot: available, switched off"};
    case SecureBootState::NotAvailable:
      break;
  }
  return {kRequirement, Outcome::NotMet, "UEFI with Secure Boot: the firmware has no Secure Boot"};
}

RequirementResult Memory(std::optional<uint64_t> bytes) {
  // A size of 0 counts as not stated, so it cannot turn the verdict to NotReady.
  if (!bytes || *bytes == 0) {
    return {Requirement::Memory, Outcome::Unknown,
            "4 GB of memory: the installed size is not known"};
  }
  const std::string size = Gigabytes(static_cast<double>(*bytes) / (1ull << 30));
  if (*bytes >= kMemoryNeeded)
    return {Requirement::Memory, Outcome::Met, "4 GB of memory: " + size};
  return {Requirement::Memory, Outcome::NotMet, "4 GB of memory: " + size + " installed"};
}

RequirementResult Storage(const std::vector<uint64_t>& sizes) {
  // The largest single disk counts, not the sum: two disks of 32 GB do not meet 64 GB. The empty
  // check is needed because max_element would return end(), which must not be dereferenced.
  const uint64_t largest = sizes.empty() ? 0 : *std::max_element(sizes.begin(), sizes.end());
  if (largest == 0)
    return {Requirement::Storage, Outcome::Unknown, "64 GB of storage: no disk's size is known"};
  const std::string size = Gigabytes(static_cast<double>(largest) / 1e9);
  if (largest >= kStorageNeeded)
    return {Requirement::Storage, Outcome::Met, "64 GB of storage: " + size};
  return {Requirement::Storage, Outcome::NotMet,
          "64 GB of storage: the largest disk holds " + size};
}

RequirementResult Processor64Bit(std::optional<bool> capable) {
  constexpr auto kRequirement = Requirement::Processor64Bit;
  // This tests whether the fact is present, not its value; a stated false goes on to NotMet below.
  if (!capable)
    return {kRequirement, Outcome::Unknown, "64-bit processor: the firmware does not say"};
  if (*capable) return {kRequirement, Outcome::Met, "64-bit processor: yes"};
  return {kRequirement, Outcome::NotMet, "64-bit processor: the processor is 32-bit only"};
}

RequirementResult Cores(std::optional<uint32_t> cores) {
  constexpr auto kRequirement = Requirement::ProcessorCores;
  if (!cores || *cores == 0) return {kRequirement, Outcome::Unknown, "2 or more cores: not known"};
  return {kRequirement, *cores >= kCoresNeeded ? Outcome::Met : Outcome::NotMet,
          "2 or more cores: " + std::to_string(*cores)};
}

RequirementResult Speed(std::optional<uint32_t> mhz) {
  constexpr auto kRequirement = Requirement::ProcessorSpeed;
  if (!mhz || *mhz == 0) return {kRequirement, Outcome::Unknown, "1 GHz or faster: not known"};
  return {kRequirement, *mhz >= kSpeedNeededMHz ? Outcome::Met : Outcome::NotMet,
          "1 GHz or faster: " + std::to_string(*mhz) + " MHz"};
}

RequirementResult Listed(const std::optional<std::string>& model,
                         std::optional<std::string>& listedModel) {
  constexpr auto kRequirement = Requirement::ProcessorListed;
  const std::string lists =
      "Microsoft's list of supported processors (" + std::string(kSupportedProcessorsDate) + ")";
  // A missing model is matched as "", which the matcher answers with Unknown. The dereferences
  // below rely on its contract: Supported comes with a listedModel, and NotSupported only with a
  // model that names a number.
  const ProcessorMatch match = MatchSupportedProcessor(model.value_or(""));
  listedModel = match.listedModel;
  switch (match.support) {
    case ProcessorSupport::Supported:
      return {kRequirement, Outcome::Met, "On " + lists + ": " + *match.listedModel};
    case ProcessorSupport::NotSupported:
      return {kRequirement, Outcome::NotMet, "Not on " + lists + ": " + *model};
    case ProcessorSupport::Unknown:
      break;
  }
  return {kRequirement, Outcome::Unknown,
          lists + ": the firmware names no processor model" +
              (model && !model->empty() ? " (\"" + *model + "\")" : "")};
}

}  // namespace

Readiness EvaluateWindows11Readiness(const ReadinessInput& input) {
  Readiness readiness;
  readiness.listDate = std::string(kSupportedProcessorsDate);
  // Kept in the order of the Requirement enumeration, as the header promises. Listed fills
  // readiness.listedModel while this list is being built.
  readiness.requirements = {Tpm(input.firmware),
                            SecureBoot(input.firmware),
                            Memory(input.memoryBytes),
                            Storage(input.diskSizesBytes),
                            Processor64Bit(input.processor64Bit),
                            Cores(input.processorCores),
                            Speed(input.processorSpeedMHz),
                            Listed(input.processorModel, readiness.listedModel)};
  const auto any = [&](Outcome outcome) {
    return std::any_of(readiness.requirements.begin(), readiness.requirements.end(),
                       [&](const RequirementResult& r) { return r.outcome == outcome; });
  };
  // NotMet is looked for first, so one failed requirement gives NotReady even if the other seven
  // are Unknown; Ready needs all eight Met.
  readiness.verdict = any(Outcome::NotMet)    ? Verdict::NotReady
                      : any(Outcome::Unknown) ? Verdict::Unknown
                                              : Verdict::Ready;
  return readiness;
}

}  // namespace brask::readiness
