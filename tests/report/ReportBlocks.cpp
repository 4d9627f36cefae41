/*
 * Cuts the lines of a report section into maps from label to value. A block opens at a line that
 * starts with the first label of its list, and following lines go to the block opened last; lines
 * before the first block are ignored. In the processor and memory variants a sub-block heading
 * redirects the indented lines after it to a cache or array map, until the next block opens.
 */
#include "ReportBlocks.h"

namespace brask::test {

namespace {

std::string Trimmed(std::string_view label) {
  while (!label.empty() && label.back() == ' ') label.remove_suffix(1);
  while (!label.empty() && label.front() == ' ') label.remove_prefix(1);
  return std::string(label);
}

// The field of `line` if it starts with one of `labels`.
bool TakeField(const std::string& line, const std::vector<std::string>& labels,
               ReportBlock& block) {
  // The padding is part of the match and the value is the rest of the line, trailing blanks
  // included. A repeated label still counts as taken, though its value is dropped, as with the
  // second External Clock.
  for (const auto& label : labels) {
    if (!line.starts_with(label)) continue;
    block.fields.emplace(Trimmed(label), line.substr(label.size()));  // first one wins
    return true;
  }
  return false;
}

// The first entry of this list and of kDeviceLabels opens a new block, so it must stay the first
// line printed for its kind.
const std::vector<std::string> kProcessorLabels = {
    "Manufacter         ",      "Socket Designation ",  "Type               ",
    "Familiy            ",      "Version            ",  "Processor ID       ",
    "Voltaje            ",      "External Clock     ",  "Maximum processor speed ",
    "Current processor speed ", "Processor Upgrade   ", "Serial Number      ",
    "Asset Tag          ",      "Part Number        ",  "Core Count         ",
    "Cores Enabled      ",      "Threads Count      ",  "Processor Characteristics ",
};
const std::vector<std::string> kCacheLabels = {
    "  Socket Designation    ", "  Cache Configuration   ", "  Maximum Cache Size    ",
    "  Installed Cache Size  ", "  Supported SRAM Type   ", "  Current SRAM Type     ",
    "  Error Correction Type ", "  System Cache Type     ", "  Associativity         ",
};
const std::vector<std::string> kDeviceLabels = {
    "Total Width    ", "Data Width     ", "Size           ", "Form Factor    ",
    "Device Locator ", "Bank Locator   ", "Memory Type    ", "Speed          ",
    "Manufacturer   ", "Serial Number  ", "Asset Tag      ", "Part Number    ",
};
const std::vector<std::string> kArraySubLabels = {
    "  Location         ", "  Use              ", "  Error Correction ",
    "  Maximum Capacity ", "  Memory devices   ",
};

}  // namespace

std::optional<std::string> ReportBlock::Get(const std::string& label) const {
  // The key is the label without padding. An empty string means the line was there without a
  // value; nullopt means it was not there.
  const auto it = fields.find(label);
  if (it == fields.end()) return std::nullopt;
  return it->second;
}

std::vector<ReportBlock> BlocksOf(const std::vector<std::string>& section,
                                  const std::vector<std::string>& labels) {
  std::vector<ReportBlock> blocks;
  for (const auto& line : section) {
    if (line.starts_with(labels.front())) blocks.emplace_back();
    if (!blocks.empty()) TakeField(line, labels, blocks.back());
  }
  return blocks;
}

std::vector<ProcessorBlock> ProcessorBlocksOf(const std::vector<std::string>& section) {
  std::vector<ProcessorBlock> blocks;
  // Takes the indented lines; null until the current processor's first cache heading.
  ReportBlock* cache = nullptr;
  for (const auto& line : section) {
    if (line.starts_with(kProcessorLabels.front())) {
      blocks.emplace_back();
      // Without this, indented lines after a new processor would land in the previous one's cache.
      cache = nullptr;
    }
    if (blocks.empty()) continue;
    // "L2 Cache Handle Info" has 20 characters, and its second one gives the level: '2' - '0' is
    // 2. The map entry is created here, so a cache shows up even if no field follows.
    if (line.size() == 20 && line.starts_with("L") && line.ends_with(" Cache Handle Info")) {
      cache = &blocks.back().caches[line[1] - '0'];
    } else if (cache != nullptr && line.starts_with("  ")) {
      TakeField(line, kCacheLabels, *cache);
    } else {
      TakeField(line, kProcessorLabels, blocks.back().processor);
    }
  }
  return blocks;
}

std::vector<MemoryDeviceBlock> MemoryDeviceBlocksOf(const std::vector<std::string>& section) {
  std::vector<MemoryDeviceBlock> blocks;
  for (const auto& line : section) {
    if (line.starts_with(kDeviceLabels.front())) blocks.emplace_back();
    if (blocks.empty()) continue;
    if (line == "  Physical Memory Array") {
      // An engaged but empty array tells a device with a sub-block from one without.
      blocks.back().array.emplace();
    } else if (blocks.back().array && line.starts_with("  ")) {
      TakeField(line, kArraySubLabels, *blocks.back().array);
    } else {
      TakeField(line, kDeviceLabels, blocks.back().device);
    }
  }
  return blocks;
}

}  // namespace brask::test
