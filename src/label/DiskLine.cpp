/*
 * Turns the facts about the machine's disks into one line of text. DiskLine lets MainDisk choose
 * the disk, collects the facts it has in the order kind, size, interface, and joins them. The size
 * goes through DiskSizeText, which divides whole numbers and so cuts off rather than rounds.
 */
#include "label/DiskLine.h"

#include <algorithm>

#include "base/Utf.h"
#include "platform/Locale.h"

namespace brask::label {

namespace {

bool OnUsb(const machine::DiskFacts& disk) {
  return disk.interfaceType &&
         base::EqualsIgnoreAsciiCase(base::Utf8ToUtf16(*disk.interfaceType), u"USB");
}

std::u16string Decimal(uint64_t value) {
  return base::Utf8ToUtf16(std::to_string(value));
}

}  // namespace

std::optional<machine::DiskFacts> MainDisk(const std::vector<machine::DiskFacts>& disks) {
  const auto main = std::find_if(disks.begin(), disks.end(), [](const machine::DiskFacts& d) {
    // A disk that does not state whether it is removable counts as fixed, because an empty
    // optional differs from true.
    return d.removable != true && !OnUsb(d);
  });
  if (main == disks.end()) return std::nullopt;
  return *main;
}

std::u16string DiskSizeText(uint64_t bytes) {
  constexpr uint64_t kMegabyte = 1000 * 1000, kGigabyte = 1000 * kMegabyte;
  const uint64_t gigabytes = bytes / kGigabyte;
  if (gigabytes == 0) return Decimal(bytes / kMegabyte) + u" MB";
  if (gigabytes < 1000) return Decimal(gigabytes) + u" GB";
  // 1500 GB gives 15 tenths, written as 1, the separator and 5; 1099 GB gives 10 tenths, written
  // as "1 TB".
  const uint64_t tenths = gigabytes / 100;  // of a terabyte
  std::u16string text = Decimal(tenths / 10);
  if (tenths % 10 != 0) text += platform::UserNumberSeparators().decimal + Decimal(tenths % 10);
  return text + u" TB";
}

std::u16string DiskLine(const std::vector<machine::DiskFacts>& disks) {
  const std::optional<machine::DiskFacts> disk = MainDisk(disks);
  if (!disk) return std::u16string(kDiskLineStart) + u"Nie wykryto.";
  std::vector<std::u16string> parts;
  if (disk->kind) parts.emplace_back(*disk->kind == machine::DiskKind::SSD ? u"SSD" : u"HDD");
  if (disk->sizeBytes) parts.push_back(DiskSizeText(*disk->sizeBytes));
  if (disk->interfaceType) parts.push_back(base::Utf8ToUtf16(*disk->interfaceType));
  std::u16string line(kDiskLineStart);
  // The space goes before each part but the first, so a missing fact leaves no double space.
  for (size_t i = 0; i < parts.size(); ++i) line += (i == 0 ? u"" : u" ") + parts[i];
  return line;
}

}  // namespace brask::label
