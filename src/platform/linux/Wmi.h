#pragma once
// The Linux side of the WMI stand-in: the two classes the program's own design reads through
// WMI on every system (the firmware's raw tables, the video controllers), answered from the
// kernel's files. Each class is a provider that lists its objects from the folders named in
// SystemFiles, so tests run them on fake trees. The machine's other facts are read straight
// from the system (src/machine/linux).
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Wmi.h"

namespace brask::platform::os_linux {

// One object: its properties by exact name.
using WmiPropertyMap = std::map<std::u16string, WmiValue>;

// Where the providers find the system. A test puts fake trees in place of either.
struct SystemFiles {
  std::filesystem::path sys = "/sys";
  std::filesystem::path pciIds;  // the PCI ID database; empty: libpci's own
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
const std::vector<const LinuxWmiClass*>& LinuxWmiClasses();

std::unique_ptr<WmiLocator> CreateLinuxWmiLocator(SystemFiles files);
// Only the sysfs tree (and the PCI ID file) replaced; the other files are the running system's.
std::unique_ptr<WmiLocator> CreateLinuxWmiLocator(std::filesystem::path sysRoot,
                                                  std::filesystem::path pciIds = {});

}  // namespace brask::platform::os_linux
