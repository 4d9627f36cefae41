#pragma once
// The health of the machine's ATA and NVMe disks, asked of the drives themselves through the
// kernel's own passthroughs: the NVMe health log as an admin command (libnvme's wrapper of the
// same ioctl would bring libcrypto and json-c into every command's start), the ATA SMART tables
// and status as ATA PASS-THROUGH through SG_IO (libatasmart's IDENTIFY, sent with CK_COND, fails on
// controllers that do not return the registers, as QEMU's AHCI; these are the commands smartctl
// sends), decoded by the same code as Windows' SMART data.
//
// Every command carries its timeout to the kernel, which aborts it on a drive that does not
// answer, and the device files are opened without waiting (O_NONBLOCK): a disk costs at most its
// bound and no thread is left behind.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/DiskHealth.h"
#include "machine/MachineFacts.h"

namespace brask::machine::os_linux {

// The health of one disk, `name` as /sys/block lists it ("sda", "nvme0n1"), read from its
// device file `device`, its commands given at most `bound` in all. base::AccessDenied when the
// device file is not open to this user (as a rule only root may open it); base::Error naming the
// device and the cause when the drive does not answer (in time) or has no SMART data.
DiskHealth ReadDiskHealth(const std::string& name, const std::filesystem::path& device,
                          std::chrono::milliseconds bound);

// Each of `disks` (as ReadDisks lists them) on an NVMe or SATA interface, read from its file in
// `dev`, side by side, each within `boundPerDisk`: a disk that does not answer within it, or
// fails, costs only its own health and gives a warning naming it. USB, SAS, SCSI, memory card and
// virtual disks are left out (USB bridges seldom pass SMART through; the others speak no ATA).
// Disks not open to this user set needsAdministrator instead, with no warning of their own.
DiskHealthReadout ReadAllDiskHealth(const std::vector<DiskFacts>& disks,
                                    const std::filesystem::path& dev,
                                    std::chrono::milliseconds boundPerDisk);

}  // namespace brask::machine::os_linux
