#pragma once
// Our report cut into the blocks of its sections, each a map from label to the value after it.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brask::test {

struct ReportBlock {
  std::map<std::string, std::string> fields;  // label without its padding -> value
  std::optional<std::string> Get(const std::string& label) const;
};

struct ProcessorBlock {
  ReportBlock processor;
  std::map<int, ReportBlock> caches;  // by level 1..3
};

struct MemoryDeviceBlock {
  ReportBlock device;
  std::optional<ReportBlock> array;  // the indented sub-block
};

// Blocks of a section: a block starts at each line beginning with the first label; a line
// beginning with one of `labels` (padding included) is that label's field.
std::vector<ReportBlock> BlocksOf(const std::vector<std::string>& section,
                                  const std::vector<std::string>& labels);
std::vector<ProcessorBlock> ProcessorBlocksOf(const std::vector<std::string>& section);
std::vector<MemoryDeviceBlock> MemoryDeviceBlocksOf(const std::vector<std::string>& section);

}  // namespace brask::test
