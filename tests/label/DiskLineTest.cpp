// The label's disk line: which disk is the machine's main one, and its size as disks are sold.
#include <gtest/gtest.h>

#include "label/DiskLine.h"
#include "platform/Locale.h"

namespace brask::label {
namespace {

machine::DiskFacts Disk(const char* name, std::optional<const char*> interfaceType,
                        std::optional<machine::DiskKind> kind, std::optional<uint64_t> size,
                        std::optional<bool> removable = false) {
  machine::DiskFacts disk;
  disk.name = name;
  if (interfaceType) disk.interfaceType = *interfaceType;
  disk.kind = kind;
  disk.sizeBytes = size;
  disk.removable = removable;
  return disk;
}

using machine::DiskKind;

TEST(DiskLine, TheMainDiskAndWhatItStates) {
  const platform::ScopedNumberSeparators separators({u",", u" "});
  struct Case {
    const char* what;
    std::vector<machine::DiskFacts> disks;
    std::u16string line;
  };
  const Case cases[] = {
      {"an NVMe SSD sold as 512 GB",
       {Disk("nvme0n1", "NVMe", DiskKind::SSD, 512110190592ull)},
       u"Dysk: SSD 512 GB NVMe"},
      {"the first fixed disk inside the machine: a stick and a card reader's card come after it",
       {Disk("sda", "USB", DiskKind::SSD, 32015679488ull, false),
        Disk("mmcblk0", "SD", std::nullopt, 63864569856ull, true),
        Disk("sdb", "SATA", DiskKind::HDD, 1000204886016ull)},
       u"Dysk: HDD 1 TB SATA"},
      {"whatever the system does not state is left out",
       {Disk("sda", std::nullopt, std::nullopt, 250059350016ull, std::nullopt)},
       u"Dysk: 250 GB"},
      {"no disk inside the machine",
       {Disk("sda", "USB", DiskKind::HDD, 2000398934016ull)},
       u"Dysk: Nie wykryto."},
      {"no disk at all", {}, u"Dysk: Nie wykryto."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DiskLine(c.disks), c.line);
  }
}

TEST(DiskLine, SizesAsDisksAreSold) {
  const platform::ScopedNumberSeparators separators({u",", u" "});
  const std::pair<uint64_t, std::u16string> cases[] = {
      {120034123776ull, u"120 GB"},  {128035676160ull, u"128 GB"}, {256060514304ull, u"256 GB"},
      {500107862016ull, u"500 GB"},  {999999999999ull, u"999 GB"}, {1000204886016ull, u"1 TB"},
      {1500301910016ull, u"1,5 TB"}, {2000398934016ull, u"2 TB"},  {4000787030016ull, u"4 TB"},
      {20003891798016ull, u"20 TB"}, {536870912ull, u"536 MB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(DiskSizeText(bytes), text) << bytes;
}

}  // namespace
}  // namespace brask::label
