#pragma once
// The Windows readers of the machine's facts, from WMI's classes through platform/Wmi.h (the
// tests' fake WMI on Linux):
//
//   computer          Win32_ComputerSystem (root\CIMV2)
//   operating system  Win32_OperatingSystem (root\CIMV2)
//   disks             MSFT_PhysicalDisk (root\Microsoft\Windows\Storage), with the removable
//                     flag and the system's disk name from Win32_DiskDrive (root\CIMV2); where
//                     the Storage namespace or class is missing (older Windows) or lists no
//                     disk (Wine), from Win32_DiskDrive alone
//   network adapters  Win32_NetworkAdapter (root\CIMV2), physical ones with a MAC address
//
// Each source gets all of its queries' rows within its bound, WMI's own row timeout: a
// provider that does not answer costs that source's facts. COM must be initialised by the
// caller.
#include <chrono>

#include "machine/FactSources.h"
#include "platform/Wmi.h"

namespace brask::machine::os_windows {

// Long enough for a real PC's slowest class (MSFT_PhysicalDisk can take seconds while disks
// spin up), short enough that a provider that never answers does not hold the program.
inline constexpr std::chrono::milliseconds kSourceBound = platform::kWmiRowTimeout;

// None when the class lists no object.
std::optional<ComputerFacts> ReadComputer(std::chrono::milliseconds bound);
std::optional<OperatingSystemFacts> ReadOperatingSystem(std::chrono::milliseconds bound);
std::vector<DiskFacts> ReadDisks(std::chrono::milliseconds bound);
std::vector<NetworkAdapterFacts> ReadNetworkAdapters(std::chrono::milliseconds bound);

// The four sources above; the others of Windows are set by ReadMachineFacts (SystemSources.cpp).
SourceReaders WmiReaders(std::chrono::milliseconds boundPerSource = kSourceBound);

}  // namespace brask::machine::os_windows
