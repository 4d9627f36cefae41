#pragma once
// The Linux readers of the machine's facts, straight from the kernel's and the system's files
// into the records. Each reads below the folders of a LinuxSystem, so tests run them on fake
// trees; ReadMachineFacts reads the running system's.
#include <filesystem>
#include <string>

#include "machine/FactSources.h"

namespace brask::machine::os_linux {

struct LinuxSystem {
  std::filesystem::path sys = "/sys";
  std::filesystem::path proc = "/proc";
  std::filesystem::path etc = "/etc";
  std::filesystem::path usrLib = "/usr/lib";  // the second place of os-release
  std::filesystem::path dev = "/dev";         // the disks' and the TPM's device files
  std::string machine;  // uname(2)'s machine ("x86_64"), which no file holds; empty: unknown

  // root/sys, root/proc, root/etc, root/usr/lib and root/dev: one fake system below `root`.
  static LinuxSystem Below(const std::filesystem::path& root, std::string machine = {});
  // The running system, with its own uname(2) machine.
  static LinuxSystem Running();
};

// The kernel's host name, with the DNS domain of a full name (the kernel's, or /etc/hostname's
// for the same host), else the kernel's NIS domain unless it is "(none)". Linux has no workgroup.
std::optional<ComputerFacts> ReadComputer(const LinuxSystem& system, Causes& causes);

// os-release (/etc, else /usr/lib): PRETTY_NAME (else NAME) and VERSION_ID; the kernel's
// release from /proc and uname's machine. Linux has no build number.
std::optional<OperatingSystemFacts> ReadOperatingSystem(const LinuxSystem& system, Causes& causes);

// The physical disks of <sys>/block, in name order (numbers by their value: nvme2n1 before
// nvme10n1). An entry without a device behind it (loop, ram, zram, device-mapper, md, nbd: all
// of /sys/devices/virtual), a partition, an optical drive (sr), a hidden path of a multipath
// NVMe namespace (nvme0c0n1) and a removable drive without a medium are no disk.
std::vector<DiskFacts> ReadDisks(const LinuxSystem& system, Causes& causes);

// The interfaces of <sys>/class/net with a device behind them and a MAC address, in name order:
// loopback, bridges, veth pairs, tunnels, bonds, VLANs and ifb have no device. A wireless one
// has `wireless` or `phy80211`.
std::vector<NetworkAdapterFacts> ReadNetworkAdapters(const LinuxSystem& system, Causes& causes);

// Every source of the system: the four above, and disk health (each disk within
// kDiskHealthBound), batteries, displays and firmware security (DiskHealthDevices.h,
// BatterySysfs.h, DisplaySysfs.h, FirmwareSecuritySysfs.h).
SourceReaders LinuxReaders(const LinuxSystem& system);

}  // namespace brask::machine::os_linux
