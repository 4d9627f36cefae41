#pragma once
// What an inventory needs to know of the running machine beyond its firmware table: the
// computer's name, its operating system, its physical disks and its network adapters; and what a
// technician checks before a PC leaves the shop: the disks' health, the batteries' wear, the
// displays and the firmware's security.
//
// Every member is a fact the system states: a fact it does not give stays empty (nullopt),
// never a made-up value or 0. Texts are UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/Battery.h"
#include "machine/DiskHealth.h"
#include "machine/Display.h"
#include "machine/FirmwareSecurity.h"

namespace brask::machine {

struct ComputerFacts {
  std::optional<std::string> hostName;
  std::optional<std::string> domain;     // a DNS or Windows domain, where the machine has one
  std::optional<std::string> workgroup;  // Windows only, when the machine is in no domain
};

struct OperatingSystemFacts {
  std::optional<std::string> name;           // "Debian GNU/Linux 12 (bookworm)", Caption
  std::optional<std::string> version;        // VERSION_ID, Version
  std::optional<std::string> buildNumber;    // Windows BuildNumber
  std::optional<std::string> kernelRelease;  // Linux uname -r
  std::optional<std::string> architecture;   // "x86_64", OSArchitecture "64-bit"
};

enum class DiskKind { SSD, HDD };

struct DiskFacts {
  std::optional<std::string> name;  // the system's own name: "nvme0n1", "\\.\PHYSICALDRIVE0"
  std::optional<std::string> model;
  std::optional<std::string> serialNumber;
  std::optional<std::string> firmwareRevision;
  std::optional<uint64_t> sizeBytes;
  std::optional<std::string> interfaceType;  // "NVMe", "SATA", "SAS", "USB", "MMC", "SCSI", …
  std::optional<DiskKind> kind;
  std::optional<bool> removable;
};

enum class NetworkKind { Wired, Wireless };

struct NetworkAdapterFacts {
  std::optional<std::string> name;        // "enp3s0", "Intel(R) Ethernet Connection I219-V"
  std::optional<std::string> macAddress;  // "00:1A:2B:3C:4D:5E", upper case, colons
  std::optional<NetworkKind> kind;
  bool physical = true;  // virtual adapters are left out of the list; kept for the formats
};

// The facts of one machine. A source that could not be read leaves its part empty.
struct MachineFacts {
  std::optional<ComputerFacts> computer;
  std::optional<OperatingSystemFacts> operatingSystem;
  std::vector<DiskFacts> disks;
  std::vector<NetworkAdapterFacts> networkAdapters;
  // Each disk's health as its drive states it, matched to `disks` by the system's disk name
  // (DiskHealth::disk, DiskFacts::name); and whether the system refused it for lack of rights.
  std::vector<DiskHealth> diskHealth;
  bool diskHealthNeedsAdministrator = false;
  std::vector<BatteryWear> batteries;
  std::vector<DisplayFacts> displays;
  std::optional<FirmwareSecurity> firmwareSecurity;
};

}  // namespace brask::machine
