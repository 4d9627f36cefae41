#pragma once
// Win32_VideoController on Linux: the display controllers of the PCI bus, named from the PCI ID
// database through libpci.
#include <filesystem>
#include <vector>

#include "platform/linux/Wmi.h"

namespace brask::platform::os_linux {

// One object per display controller (PCI class 03h) below <sysRoot>/bus/pci/devices, in PCI
// address order. The names come from the PCI ID database `pciIds` (libpci's own when empty).
std::vector<WmiPropertyMap> ListVideoControllers(const std::filesystem::path& sysRoot,
                                                 const std::filesystem::path& pciIds = {});

}  // namespace brask::platform::os_linux
