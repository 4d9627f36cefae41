#pragma once
// The facts of the running machine, asked of WMI class by class through platform/Wmi.h: real
// WMI on Windows, the program's own providers of the same classes on Linux.
//
//   computer          Win32_ComputerSystem (root\CIMV2)
//   operating system  Win32_OperatingSystem (root\CIMV2)
//   disks             MSFT_PhysicalDisk (root\Microsoft\Windows\Storage), with the removable
//                     flag and the system's disk name from Win32_DiskDrive (root\CIMV2); where
//                     the Storage namespace or class is missing (older Windows) or lists no
//                     disk (Wine), from Win32_DiskDrive alone
//   network adapters  Win32_NetworkAdapter (root\CIMV2), physical ones with a MAC address
//
// A source that fails, or does not answer within the bound, costs only its own facts: its part
// stays empty and nothing is thrown. Each source is read on a thread of its own, which
// initialises COM for itself.
#include <chrono>

#include "machine/MachineFacts.h"

namespace brask::machine {

// Long enough for a real PC's slowest class (MSFT_PhysicalDisk can take seconds while disks
// spin up), short enough that a source that never answers does not stop the program.
inline constexpr std::chrono::milliseconds kSourceBound{15000};

MachineFacts ReadMachineFacts(std::chrono::milliseconds boundPerSource = kSourceBound);

}  // namespace brask::machine
