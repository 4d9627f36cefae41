#pragma once
// Microsoft's lists of the processors Windows 11 supports, by maker, as the model names its
// pages write ("Core(TM) i5-8250U", "Ryzen 5 3600"), and the date they were taken.
// SupportedProcessorLists.cpp holds them, made by make-processor-lists.py.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brask::readiness {

struct SupportedProcessorList {
  std::string_view maker;   // "intel", "amd", "qualcomm"
  std::string_view models;  // a model a line, each line ended by '\n'
};

extern const std::string_view kSupportedProcessorsDate;  // "2025.10.6"
extern const SupportedProcessorList kSupportedProcessorLists[3];

// The list's models, in its order.
std::vector<std::string_view> ModelsOf(const SupportedProcessorList& list);

enum class ProcessorSupport { Supported, NotSupported, Unknown };

struct ProcessorMatch {
  ProcessorSupport support = ProcessorSupport::Unknown;
  std::optional<std::string> listedModel;  // the list's own name of the model, when on it
};

// The processor's model as its firmware names it (SMBIOS Version, or the brand string:
// "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz") against the lists: supported when a listed model
// is in it (trademark signs and case aside, whole words, the Core Ultra hyphen written either
// way); not supported when it names a model (a number) that no list has; unknown when it names
// none ("", "Genuine Intel(R) CPU", "To Be Filled By O.E.M.").
ProcessorMatch MatchSupportedProcessor(std::string_view model);

}  // namespace brask::readiness
