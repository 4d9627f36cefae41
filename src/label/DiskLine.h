#pragma once
// The label's fourth line, for the machine's main disk: "Dysk: SSD 512 GB NVMe". Only where the
// settings ask for it; without, the label has its three lines.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/MachineFacts.h"

namespace brask::label {

// The line's start, and the whole line of a table from a file, which says nothing of disks.
inline constexpr std::u16string_view kDiskLineStart = u"Dysk: ";

// The disk the machine keeps its system on: the first in the system's order that is fixed (not
// removable) and inside the machine (not on USB). Not the disk the running system started from:
// a live system on a stick starts from the stick, which is no disk of the PC. None when there
// is no such disk.
std::optional<machine::DiskFacts> MainDisk(const std::vector<machine::DiskFacts>& disks);

// A size as disks are sold, in decimal units rounded down (a disk sold as 512 GB holds a little
// more than 512 x 10^9 bytes): "512 GB"; from 1000 GB on terabytes with at most one decimal and
// the user's decimal separator, "1 TB", "1,5 TB"; below 1 GB megabytes.
std::u16string DiskSizeText(uint64_t bytes);

// kDiskLineStart and the main disk's kind ("SSD", "HDD"), size and interface ("NVMe", "SATA"),
// each left out where the system does not state it: "Dysk: SSD 512 GB NVMe"; "Dysk: Nie
// wykryto." without a main disk.
std::u16string DiskLine(const std::vector<machine::DiskFacts>& disks);

}  // namespace brask::label
