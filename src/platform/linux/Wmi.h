#pragma once
// The Linux side of the WMI stand-in: the classes the program asks for, answered from sysfs.
// Each class is a provider that lists its objects from a sysfs root, so tests run them on
// fake trees.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/Wmi.h"

namespace brask::platform::os_linux {

// One object: its properties by exact name.
using WmiPropertyMap = std::map<std::u16string, WmiValue>;

// What the providers read: the machine's own, or a test's fake tree and PCI ID file.
struct LinuxWmiSources {
  std::filesystem::path sysRoot;  // normally /sys
  std::filesystem::path pciIds;   // empty: libpci's own database
};

struct LinuxWmiClass {
  std::u16string nameSpace;  // e.g. root\WMI
  std::u16string className;
  std::vector<std::u16string> properties;
  // Lists every instance from `sources`.
  std::vector<WmiPropertyMap> (*enumerate)(const LinuxWmiSources& sources);
};

// The classes this implementation knows (each defined next to its provider).
const LinuxWmiClass& SmbiosTablesClass();     // MSSmBios_RawSMBiosTables in root\WMI
const LinuxWmiClass& VideoControllerClass();  // Win32_VideoController in root\CIMV2
const std::vector<const LinuxWmiClass*>& LinuxWmiClasses();

std::unique_ptr<WmiLocator> CreateLinuxWmiLocator(std::filesystem::path sysRoot,
                                                  std::filesystem::path pciIds = {});

}  // namespace brask::platform::os_linux
