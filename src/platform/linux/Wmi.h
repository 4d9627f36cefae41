#pragma once
// The Linux side of the WMI stand-in: the classes the program asks for, answered from the
// kernel's and the system's files. Each class is a provider that lists its objects from the
// folders named in SystemFiles, so tests run them on fake trees.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Wmi.h"

namespace brask::platform::os_linux {

struct LocatorScans;  // BlockDisks.h

// One object: its properties by exact name.
using WmiPropertyMap = std::map<std::u16string, WmiValue>;

// Where the providers find the system. A test puts fake trees in place of any of them.
struct SystemFiles {
  std::filesystem::path sys = "/sys";
  std::filesystem::path proc = "/proc";
  std::filesystem::path etc = "/etc";
  std::filesystem::path usrLib = "/usr/lib";  // the second place of os-release
  std::string machine;           // uname(2)'s machine ("x86_64"), no file holds it; empty: unknown
  std::filesystem::path pciIds;  // the PCI ID database; empty: libpci's own
  // Set by the locator for its queries, which then list the disks once for both disk classes;
  // none: each query reads them afresh.
  std::shared_ptr<LocatorScans> scans;

  // root/sys, root/proc, root/etc and root/usr/lib: one fake system below `root`.
  static SystemFiles Below(const std::filesystem::path& root, std::string machine = {});
  // The running system, with its own uname(2) machine.
  static SystemFiles Running();
};

struct LinuxWmiClass {
  std::u16string nameSpace;  // e.g. root\WMI
  std::u16string className;
  std::vector<std::u16string> properties;
  // Lists every instance, reading the system's files.
  std::vector<WmiPropertyMap> (*enumerate)(const SystemFiles& files);
};

// The classes this implementation knows (each defined next to its provider).
const LinuxWmiClass& SmbiosTablesClass();     // MSSmBios_RawSMBiosTables in root\WMI
const LinuxWmiClass& VideoControllerClass();  // Win32_VideoController in root\CIMV2
const LinuxWmiClass& ComputerSystemClass();   // Win32_ComputerSystem in root\CIMV2
const LinuxWmiClass& OperatingSystemClass();  // Win32_OperatingSystem in root\CIMV2
const LinuxWmiClass& DiskDriveClass();        // Win32_DiskDrive in root\CIMV2
const LinuxWmiClass& PhysicalDiskClass();     // MSFT_PhysicalDisk in root\Microsoft\Windows\Storage
const LinuxWmiClass& NetworkAdapterClass();   // Win32_NetworkAdapter in root\CIMV2
const std::vector<const LinuxWmiClass*>& LinuxWmiClasses();

std::unique_ptr<WmiLocator> CreateLinuxWmiLocator(SystemFiles files);
// Only the sysfs tree (and the PCI ID file) replaced; the other files are the running system's.
std::unique_ptr<WmiLocator> CreateLinuxWmiLocator(std::filesystem::path sysRoot,
                                                  std::filesystem::path pciIds = {});

}  // namespace brask::platform::os_linux
