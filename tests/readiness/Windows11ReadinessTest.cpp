// Windows 11 readiness from plain facts: each requirement alone, several at once, what stays
// unknown, and the processor's model against Microsoft's lists.
#include <gtest/gtest.h>

#include "readiness/SupportedProcessors.h"
#include "readiness/Windows11Readiness.h"

namespace brask::readiness {
namespace {

using machine::BootMode;
using machine::FirmwareSecurity;
using machine::SecureBootState;
using machine::TpmVersion;

// A PC that meets every requirement.
ReadinessInput ReadyPc() {
  // The tests start from this input and change single fields, so whatever is not met or unknown
  // afterwards comes from the change. Each value must therefore stay clear of its limit: 4 cores
  // against 2, 3400 MHz against 1000, 8 GB of memory against 4, a 256 GB disk against 64.
  ReadinessInput in;
  in.processorModel = "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz";
  in.processorCores = 4;
  in.processorSpeedMHz = 3400;
  in.processor64Bit = true;
  in.memoryBytes = 8ull << 30;
  in.diskSizesBytes = {256'060'514'304ull};
  in.firmware = FirmwareSecurity{BootMode::Uefi, SecureBootState::On, TpmVersion::V2_0, "INTC"};
  return in;
}

// Keeps the order of `r.requirements`. The tests compare the whole vector, so their expected pairs
// must stand in the order in which the evaluation lists the requirements.
std::vector<std::pair<Requirement, Outcome>> NotMetOrUnknown(const Readiness& r) {
  std::vector<std::pair<Requirement, Outcome>> out;
  for (const auto& result : r.requirements) {
    if (result.outcome != Outcome::Met) out.emplace_back(result.requirement, result.outcome);
  }
  return out;
}

// A requirement missing from the result gives "(none)", which matches no expected text, so the
// comparison fails with a readable message.
std::string TextOf(const Readiness& r, Requirement requirement) {
  for (const auto& result : r.requirements) {
    if (result.requirement == requirement) return result.text;
  }
  return "(none)";
}

TEST(Windows11ReadinessTest, APcThatMeetsEveryRequirementIsReady) {
  const Readiness r = EvaluateWindows11Readiness(ReadyPc());
  EXPECT_EQ(r.verdict, Verdict::Ready);
  EXPECT_EQ(r.requirements.size(), 8u);
  EXPECT_TRUE(NotMetOrUnknown(r).empty());
  // The model is given in the list's spelling: the "Intel" in front and the "CPU @ 1.60GHz" behind
  // are gone.
  EXPECT_EQ(r.listedModel, "Core(TM) i5-8250U");
  EXPECT_EQ(r.listDate, "2025.10.6");
  EXPECT_EQ(TextOf(r, Requirement::ProcessorListed),
            "On Microsoft's list of supported processors (2025.10.6): Core(TM) i5-8250U");
  // Memory is counted in binary units, so 8 << 30 bytes print as 8 GB, while storage is counted in
  // decimal ones: 256,060,514,304 bytes are 256.06 billion and print as 256.1 GB.
  EXPECT_EQ(TextOf(r, Requirement::Memory), "4 GB of memory: 8 GB");
  EXPECT_EQ(TextOf(r, Requirement::Storage), "64 GB of storage: 256.1 GB");
}

TEST(Windows11ReadinessTest, EachRequirementAloneDecides) {
  // `change` spoils or varies one field of a ready PC; `requirement`, `outcome` and `text` are
  // what that one requirement must then say.
  struct Case {
    const char* what;
    std::function<void(ReadinessInput&)> change;
    Requirement requirement;
    Outcome outcome;
    std::string text;
  };
  // The cases sit on both sides of the limits. 4 GB less 256 MB is 3.75 GB, printed as 3.8 and not
  // met, while exactly 4 << 30 bytes is met; 1000 MHz is met, 900 is not. A core count of 0 is
  // taken as unknown, not as fewer than two, and Secure Boot that is switched off still meets its
  // requirement because the firmware offers it.
  const Case cases[] = {
      {"no TPM", [](auto& in) { in.firmware->tpm = TpmVersion::None; }, Requirement::Tpm20,
       Outcome::NotMet, "TPM 2.0: none found"},
      {"TPM 1.2", [](auto& in) { in.firmware->tpm = TpmVersion::V1_2; }, Requirement::Tpm20,
       Outcome::NotMet, "TPM 2.0: the TPM is version 1.2"},
      {"TPM unread", [](auto& in) { in.firmware->tpm.reset(); }, Requirement::Tpm20,
       Outcome::Unknown, "TPM 2.0: the TPM could not be read"},
      {"Secure Boot off is still available",
       [](auto& in) { in.firmware->secureBoot = SecureBootState::Off; },
       Requirement::UefiSecureBoot, Outcome::Met, "UEFI with Secure Boot: available, switched off"},
      {"legacy boot", [](auto& in) { in.firmware->bootMode = BootMode::Legacy; },
       Requirement::UefiSecureBoot, Outcome::NotMet,
       "UEFI with Secure Boot: the PC boots in legacy BIOS mode"},
      {"UEFI without Secure Boot",
       [](auto& in) { in.firmware->secureBoot = SecureBootState::NotAvailable; },
       Requirement::UefiSecureBoot, Outcome::NotMet,
       "UEFI with Secure Boot: the firmware has no Secure Boot"},
      {"Secure Boot unread", [](auto& in) { in.firmware->secureBoot.reset(); },
       Requirement::UefiSecureBoot, Outcome::Unknown,
       "UEFI with Secure Boot: the boot mode could not be read"},
      {"just under 4 GB", [](auto& in) { in.memoryBytes = (4ull << 30) - (256ull << 20); },
       Requirement::Memory, Outcome::NotMet, "4 GB of memory: 3.8 GB installed"},
      {"4 GB exactly", [](auto& in) { in.memoryBytes = 4ull << 30; }, Requirement::Memory,
       Outcome::Met, "4 GB of memory: 4 GB"},
      {"memory unknown", [](auto& in) { in.memoryBytes.reset(); }, Requirement::Memory,
       Outcome::Unknown, "4 GB of memory: the installed size is not known"},
      {"a 32 GB disk", [](auto& in) { in.diskSizesBytes = {32'017'047'552ull}; },
       Requirement::Storage, Outcome::NotMet, "64 GB of storage: the largest disk holds 32 GB"},
      {"the largest disk counts",
       [](auto& in) {
         // The small disk comes first, so the outcome depends on finding the maximum.
         // 64,023,257,088 bytes pass only because the limit is decimal: 64 << 30 would be about
         // 68.7 billion.
         in.diskSizesBytes = {16'000'000'000ull, 64'023'257'088ull};
       },
       Requirement::Storage, Outcome::Met, "64 GB of storage: 64 GB"},
      {"no disk", [](auto& in) { in.diskSizesBytes.clear(); }, Requirement::Storage,
       Outcome::Unknown, "64 GB of storage: no disk's size is known"},
      {"32-bit", [](auto& in) { in.processor64Bit = false; }, Requirement::Processor64Bit,
       Outcome::NotMet, "64-bit processor: the processor is 32-bit only"},
      {"64-bit unknown", [](auto& in) { in.processor64Bit.reset(); }, Requirement::Processor64Bit,
       Outcome::Unknown, "64-bit processor: the firmware does not say"},
      {"one core", [](auto& in) { in.processorCores = 1; }, Requirement::ProcessorCores,
       Outcome::NotMet, "2 or more cores: 1"},
      {"cores unknown (0)", [](auto& in) { in.processorCores = 0; }, Requirement::ProcessorCores,
       Outcome::Unknown, "2 or more cores: not known"},
      {"900 MHz", [](auto& in) { in.processorSpeedMHz = 900; }, Requirement::ProcessorSpeed,
       Outcome::NotMet, "1 GHz or faster: 900 MHz"},
      {"1 GHz exactly", [](auto& in) { in.processorSpeedMHz = 1000; }, Requirement::ProcessorSpeed,
       Outcome::Met, "1 GHz or faster: 1000 MHz"},
      {"speed unknown", [](auto& in) { in.processorSpeedMHz.reset(); }, Requirement::ProcessorSpeed,
       Outcome::Unknown, "1 GHz or faster: not known"},
      {"a model not on the lists",
       [](auto& in) { in.processorModel = "Intel(R) Core(TM) i5-7500 CPU @ 3.40GHz"; },
       Requirement::ProcessorListed, Outcome::NotMet,
       "Not on Microsoft's list of supported processors (2025.10.6): Intel(R) Core(TM) i5-7500 "
       "CPU @ 3.40GHz"},
      {"a generic Version",
       [](auto& in) { in.processorModel = "Genuine Intel(R) CPU 0000 @ 2.40GHz"; },
       Requirement::ProcessorListed, Outcome::Unknown,
       "Microsoft's list of supported processors (2025.10.6): the firmware names no processor "
       "model (\"Genuine Intel(R) CPU 0000 @ 2.40GHz\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so one case's change never reaches the next.
    ReadinessInput in = ReadyPc();
    c.change(in);
    const Readiness r = EvaluateWindows11Readiness(in);
    EXPECT_EQ(TextOf(r, c.requirement), c.text);
    // A met case must leave the PC ready as a whole, with no other requirement disturbed.
    if (c.outcome == Outcome::Met) {
      EXPECT_EQ(r.verdict, Verdict::Ready);
      EXPECT_TRUE(NotMetOrUnknown(r).empty());
    } else {
      // With a single requirement not met or unknown, that outcome alone sets the verdict.
      EXPECT_EQ(r.verdict, c.outcome == Outcome::NotMet ? Verdict::NotReady : Verdict::Unknown);
      // The list must hold exactly the one pair, which also shows that the change did not spill
      // over into another requirement.
      EXPECT_EQ(NotMetOrUnknown(r),
                (std::vector<std::pair<Requirement, Outcome>>{{c.requirement, c.outcome}}));
    }
  }
}

TEST(Windows11ReadinessTest, NotMetOutweighsUnknownAndEveryReasonIsKept) {
  ReadinessInput in = ReadyPc();
  in.firmware->tpm = TpmVersion::V1_2;
  // Secure Boot stays `On` from `ReadyPc`, yet the requirement fails: legacy boot mode decides by
  // itself.
  in.firmware->bootMode = BootMode::Legacy;
  in.memoryBytes = 2ull << 30;
  in.processorModel.reset();  // no model: unknown, but the rest already decides
  const Readiness r = EvaluateWindows11Readiness(in);
  EXPECT_EQ(r.verdict, Verdict::NotReady);
  // Three failures and one unknown: the verdict is `NotReady`, but the unknown model is still
  // reported beside the failures instead of being dropped.
  EXPECT_EQ(NotMetOrUnknown(r), (std::vector<std::pair<Requirement, Outcome>>{
                                    {Requirement::Tpm20, Outcome::NotMet},
                                    {Requirement::UefiSecureBoot, Outcome::NotMet},
                                    {Requirement::Memory, Outcome::NotMet},
                                    {Requirement::ProcessorListed, Outcome::Unknown}}));

  // Nothing known at all: unknown, never a guess.
  const Readiness nothing = EvaluateWindows11Readiness({});
  // A single requirement judged not met would turn this verdict into `NotReady`, so `Unknown`
  // together with the eight entries below means that all eight are unknown.
  EXPECT_EQ(nothing.verdict, Verdict::Unknown);
  EXPECT_EQ(NotMetOrUnknown(nothing).size(), 8u);
}

TEST(SupportedProcessorsTest, ModelsMatchAsTheFirmwareWritesThem) {
  struct Case {
    // `version` is the processor's name as the firmware gives it, `listed` the spelling expected
    // from the list, or null where no listed model may be returned.
    const char* version;
    ProcessorSupport support;
    const char* listed;
  };
  // The last two groups differ in what the text allows: a readable model that is absent from the
  // lists is a definite no, while a placeholder or a bare maker's name leaves the question open.
  const Case cases[] = {
      // Maker in front, speed behind, trademarks written any way.
      {"Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz", ProcessorSupport::Supported,
       "Core(TM) i7-8650U"},
      {"Intel® Core™ i7-8650U", ProcessorSupport::Supported, "Core(TM) i7-8650U"},
      {"AMD Ryzen 5 3600 6-Core Processor", ProcessorSupport::Supported, "Ryzen 5 3600"},
      {"AMD Ryzen 5 3600X 6-Core Processor", ProcessorSupport::Supported, "Ryzen 5 3600X"},
      // Microsoft writes Core Ultra with a hyphen, the processor with a blank.
      {"Intel(R) Core(TM) Ultra 7 165H", ProcessorSupport::Supported, "Core(TM) Ultra 7-165H"},
      {"Intel(R) N100", ProcessorSupport::Supported, "Processor N100"},
      {"Snapdragon (TM) 8cx Gen 3 @ 3.0 GHz", ProcessorSupport::Supported,
       "Snapdragon (TM) 8cx Gen 3"},
      // A model that is readable and not listed: not supported. A longer model number is
      // another model, not the listed one inside it.
      {"Intel(R) Core(TM) i5-7500 CPU @ 3.40GHz", ProcessorSupport::NotSupported, nullptr},
      {"Intel(R) Core(TM) i5-8250UX", ProcessorSupport::NotSupported, nullptr},
      {"Intel(R) Core(TM)2 Duo CPU E8400 @ 3.00GHz", ProcessorSupport::NotSupported, nullptr},
      {"AMD Ryzen 7 1700 Eight-Core Processor", ProcessorSupport::NotSupported, nullptr},
      {"AMD Athlon(tm) 64 X2 Dual Core Processor 4200+", ProcessorSupport::NotSupported, nullptr},
      // No model named: unknown.
      {"", ProcessorSupport::Unknown, nullptr},
      {"Genuine Intel(R) CPU", ProcessorSupport::Unknown, nullptr},
      {"Genuine Intel(R) CPU 0000 @ 2.40GHz", ProcessorSupport::Unknown, nullptr},
      {"To Be Filled By O.E.M.", ProcessorSupport::Unknown, nullptr},
      {"AMD Processor", ProcessorSupport::Unknown, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const ProcessorMatch match = MatchSupportedProcessor(c.version);
    EXPECT_EQ(match.support, c.support);
    // The null is turned into `nullopt` first, since a `std::string` must not be built from a null
    // pointer. Unsupported and unknown processors must thus come back without any model.
    EXPECT_EQ(match.listedModel, c.listed ? std::optional<std::string>(c.listed) : std::nullopt);
  }
}

}  // namespace
}  // namespace brask::readiness
