#pragma once
// The facts of the running machine, asked of WMI class by class through platform/Wmi.h: real
// WMI on Windows, the program's own providers of the same classes on Linux.
//
//   computer          Win32_ComputerSystem (root\CIMV2)
//   operating system  Win32_OperatingSystem (root\CIMV2)
//   disks             MSFT_PhysicalDisk (root\Microsoft\Windows\Storage), with the removable
//                     flag and the system's disk name from Win32_DiskDrive (root\CIMV2); where
//                     the Storage namespace or class is missing (older Windows, Wine), from
//                     Win32_DiskDrive alone
//   network adapters  Win32_NetworkAdapter (root\CIMV2), physical ones with a MAC address
//
// A source that fails costs only its own facts: its part stays empty and nothing is thrown.
// COM must be initialised by the caller (platform::ComScope).
#include "machine/MachineFacts.h"

namespace brask::machine {

MachineFacts ReadMachineFacts();

}  // namespace brask::machine
