#include "platform/linux/BlockDisks.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "platform/linux/FileBatch.h"
#include "platform/linux/SmallFile.h"

namespace brask::platform::os_linux {

namespace {

namespace fs = std::filesystem;

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digit runs by their value (nvme2n1 before nvme10n1), everything else as text.
bool NaturalLess(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (!IsDigit(a[i]) || !IsDigit(b[j])) {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
      continue;
    }
    size_t ei = i, ej = j;
    while (ei < a.size() && IsDigit(a[ei])) ++ei;
    while (ej < b.size() && IsDigit(b[ej])) ++ej;
    while (i + 1 < ei && a[i] == '0') ++i;
    while (j + 1 < ej && b[j] == '0') ++j;
    if (ei - i != ej - j) return ei - i < ej - j;
    if (const int order = a.compare(i, ei - i, b, j, ej - j); order != 0) return order < 0;
    i = ei;
    j = ej;
  }
  return a.size() - i < b.size() - j;
}

// The SCSI unit serial number page: four bytes of header, the length in the fourth, then the
// number, often padded with blanks.
std::optional<std::string> SerialFromVpdPage(const std::optional<std::string>& page) {
  if (!page || page->size() < 4 || static_cast<uint8_t>((*page)[1]) != 0x80) return std::nullopt;
  const size_t length = std::min<size_t>(static_cast<uint8_t>((*page)[3]), page->size() - 4);
  std::string serial = page->substr(4, length);
  serial.erase(0, serial.find_first_not_of(" \0", 0, 2));
  serial.erase(serial.find_last_not_of(" \0", std::string::npos, 2) + 1);
  if (serial.empty()) return std::nullopt;
  return serial;
}

// The bus from the folders the device sits in, e.g.
// ../devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda. SAS stands for a
// disk on a SAS controller and MMC for a memory card until a file of the device says more
// (Settle).
DiskBus BusOfPath(const std::string& devicePath) {
  bool usb = false, mmc = false, virtio = false, sas = false, ata = false, scsi = false;
  for (const fs::path& part : fs::path(devicePath)) {
    const std::string folder = part.string();
    const auto numbered = [&](std::string_view start) {
      return StartsWith(folder, start) && folder.size() > start.size() &&
             IsDigit(folder[start.size()]);
    };
    if (numbered("usb")) usb = true;
    if (numbered("mmc")) mmc = true;
    if (numbered("virtio")) virtio = true;
    if (StartsWith(folder, "end_device-") || StartsWith(folder, "port-")) sas = true;
    if (numbered("ata")) ata = true;
    if (StartsWith(folder, "target")) scsi = true;
    if (StartsWith(folder, "nvme")) return DiskBus::NVMe;
  }
  if (usb) return DiskBus::USB;
  if (mmc) return DiskBus::MMC;
  if (virtio) return DiskBus::Virtio;
  if (sas) return DiskBus::SAS;
  if (ata) return DiskBus::SATA;
  if (scsi) return DiskBus::SCSI;
  return DiskBus::Unknown;
}

constexpr size_t kNotRead = SIZE_MAX;

// One entry of <sys>/block on its way to a disk: the steps of the batch that read it.
struct Candidate {
  std::string name;
  size_t folder = 0;  // the entry's folder, opened in the first run
  DiskBus bus = DiskBus::Unknown;
  size_t partition = 0, size = 0;
  size_t hidden = kNotRead, busHint = kNotRead, model = kNotRead, serial = kNotRead,
         firmware = kNotRead, rotational = kNotRead, removable = kNotRead;
  // Looked at only when no file below `device` could be read; so is the serial attribute
  // where the unit serial number page gives none.
  size_t device = kNotRead, serialAttribute = kNotRead;
};

bool IsNVMe(const std::string& name) {
  return StartsWith(name, "nvme");
}

// The buses whose serial number is in the SCSI unit serial number page.
bool UsesSerialPage(DiskBus bus) {
  return bus != DiskBus::NVMe && bus != DiskBus::MMC && bus != DiskBus::Virtio;
}

// Queues the files of one entry for the second run: each bus keeps its facts in files of its own,
// and only those (and only the facts asked for) are read.
void QueueFiles(Candidate& c, FileBatch& batch, int entry, const BlockDiskFacts& wanted) {
  const auto read = [&](size_t& step, const char* file) { step = batch.Read(entry, file); };
  c.partition = batch.Exists(entry, "partition");
  // A path of a multipath NVMe namespace (nvme0c0n1) is hidden; its disk is the visible
  // nvme0n1 beside it.
  if (IsNVMe(c.name) && c.name.find('c') != std::string::npos) read(c.hidden, "hidden");
  if (c.bus == DiskBus::SAS) read(c.busHint, "device/vendor");
  if (c.bus == DiskBus::MMC) read(c.busHint, "device/type");
  switch (c.bus) {
    case DiskBus::NVMe:
      read(c.model, "device/model");
      read(c.serial, "device/serial");
      read(c.firmware, "device/firmware_rev");
      break;
    case DiskBus::MMC:
      read(c.model, "device/name");
      read(c.serial, "device/serial");
      read(c.firmware, "device/fwrev");
      break;
    case DiskBus::Virtio:
      read(c.serial, "serial");
      break;
    default:
      // The unit serial number page; the serial attribute only where that gives none.
      read(c.model, "device/model");
      read(c.serial, "device/vpd_pg80");
      read(c.firmware, "device/rev");
      break;
  }
  c.size = batch.Read(entry, "size");
  // Behind USB bridges and virtio the rotational flag is only the kernel's default; NVMe is
  // always solid.
  if (wanted.solidState && c.bus != DiskBus::NVMe && c.bus != DiskBus::USB &&
      c.bus != DiskBus::Virtio)
    read(c.rotational, "queue/rotational");
  // The NVMe driver never marks a disk removable.
  if (wanted.removable && c.bus != DiskBus::NVMe) read(c.removable, "removable");
}

std::optional<std::string> TextOf(const FileBatch& batch, size_t step) {
  if (step == kNotRead) return std::nullopt;
  return batch.Text(step);
}

std::optional<std::string> LineOf(const FileBatch& batch, size_t step) {
  return FirstLineOf(TextOf(batch, step));
}

// Queues for the third run what the second left open.
void QueueFollowUps(Candidate& c, FileBatch& batch, int entry) {
  // A file read below `device` shows that it is a folder.
  const bool device = c.bus != DiskBus::Virtio && c.serial != kNotRead && TextOf(batch, c.serial);
  if (!device && !TextOf(batch, c.model) && !TextOf(batch, c.firmware) && !TextOf(batch, c.busHint))
    c.device = batch.IsFolder(entry, "device");
  if (UsesSerialPage(c.bus) && !SerialFromVpdPage(TextOf(batch, c.serial)))
    c.serialAttribute = batch.Read(entry, "device/serial");
}

// The disk from its files; none when the entry is no physical disk.
std::optional<BlockDisk> Settle(const Candidate& c, const FileBatch& batch,
                                const BlockDiskFacts& wanted) {
  if ((c.device != kNotRead && !batch.Found(c.device)) || batch.Found(c.partition))
    return std::nullopt;
  if (LineOf(batch, c.hidden) == "1") return std::nullopt;
  BlockDisk disk;
  disk.name = c.name;
  disk.bus = c.bus;
  const auto hint = LineOf(batch, c.busHint);
  // A SATA disk on a SAS controller names itself "ATA" as its vendor.
  if (c.bus == DiskBus::SAS && hint == "ATA") disk.bus = DiskBus::SATA;
  if (c.bus == DiskBus::MMC && hint == "SD") disk.bus = DiskBus::SD;
  disk.model = LineOf(batch, c.model);
  disk.firmwareRevision = LineOf(batch, c.firmware);
  disk.serialNumber =
      UsesSerialPage(c.bus) ? SerialFromVpdPage(TextOf(batch, c.serial)) : LineOf(batch, c.serial);
  if (const auto sectors = LineOf(batch, c.size)) {
    try {
      const uint64_t count = std::stoull(*sectors);
      if (count > 0 && count <= UINT64_MAX / 512) disk.sizeBytes = count * 512;
    } catch (const std::exception&) {
    }
  }
  if (c.bus == DiskBus::NVMe && wanted.solidState) disk.solidState = true;
  const auto rotational = LineOf(batch, c.rotational);
  if (rotational == "0") disk.solidState = true;
  if (rotational == "1") disk.solidState = false;
  disk.removable = LineOf(batch, c.removable) == "1";
  return disk;
}

}  // namespace

std::vector<BlockDisk> ListBlockDisks(const fs::path& sysRoot, const BlockDiskFacts& wanted) {
  std::vector<Candidate> candidates;
  std::error_code ec;
  for (fs::directory_iterator it(sysRoot / "block", ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // CD, DVD and Blu-ray drives: the SCSI disk driver leaves them (type 5) to the sr driver.
    if (!StartsWith(name, "sr")) candidates.push_back({std::move(name)});
  }

  // First the entries' folders, so that the kernel follows each entry's link once; then all
  // their files in one run; last what those left open.
  const OpenFolder block(sysRoot / "block");
  FileBatch batch;
  for (Candidate& c : candidates) c.folder = batch.OpenFolder(block.fd(), c.name);
  batch.Run();
  for (Candidate& c : candidates) {
    const int entry = batch.Folder(c.folder);
    if (entry < 0) continue;
    c.bus = IsNVMe(c.name) ? DiskBus::NVMe : BusOfPath(block.LinkTarget(c.name.c_str()));
    QueueFiles(c, batch, entry, wanted);
  }
  batch.Run();

  for (Candidate& c : candidates)
    if (const int entry = batch.Folder(c.folder); entry >= 0) QueueFollowUps(c, batch, entry);
  batch.Run();

  std::vector<BlockDisk> disks;
  for (const Candidate& c : candidates)
    if (batch.Folder(c.folder) >= 0)
      if (auto disk = Settle(c, batch, wanted)) disks.push_back(std::move(*disk));
  std::sort(disks.begin(), disks.end(),
            [](const BlockDisk& a, const BlockDisk& b) { return NaturalLess(a.name, b.name); });
  return disks;
}

}  // namespace brask::platform::os_linux
