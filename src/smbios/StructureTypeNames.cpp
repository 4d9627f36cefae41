/*
 * Turns an SMBIOS structure type number into a display title. Numbers that have a title in the
 * dense table are answered by indexing it, so an entry's position is its type number and the order
 * of the entries is the data. The numbers above the table are settled by a short chain of
 * comparisons, which ends in a catch-all text. The views returned point at string literals, so a
 * caller may keep them for the life of the program.
 */
#include "smbios/StructureTypeNames.h"

#include <array>

namespace brask::smbios {

namespace {

// By type number, as DSP0134 3.7 titles the structures.
constexpr std::array<std::string_view, 47> kNames = {
    "BIOS Information",                           // 0
    "System Information",                         // 1
    "Baseboard (or Module) Information",          // 2
    "System Enclosure or Chassis",                // 3
    "Processor Information",                      // 4
    "Memory Controller Information",              // 5
    "Memory Module Information",                  // 6
    "Cache Information",                          // 7
    "Port Connector Information",                 // 8
    "System Slots",                               // 9
    "On Board Devices Information",               // 10
    "OEM Strings",                                // 11
    "System Configuration Options",               // 12
    "BIOS Language Information",                  // 13
    "Group Associations",                         // 14
    "System Event Log",                           // 15
    "Physical Memory Array",                      // 16
    "Memory Device",                              // 17
    "32-Bit Memory Error Information",            // 18
    "Memory Array Mapped Address",                // 19
    "Memory Device Mapped Address",               // 20
    "Built-in Pointing Device",                   // 21
    "Portable Battery",                           // 22
    "System Reset",                               // 23
    "Hardware Security",                          // 24
    "System Power Controls",                      // 25
    "Voltage Probe",                              // 26
    "Cooling Device",                             // 27
    "Temperature Probe",                          // 28
    "Electrical Current Probe",                   // 29
    "Out-of-Band Remote Access",                  // 30
    "Boot Integrity Services (BIS) Entry Point",  // 31
    "System Boot Information",                    // 32
    "64-Bit Memory Error Information",            // 33
    "Management Device",                          // 34
    "Management Device Component",                // 35
    "Management Device Threshold Data",           // 36
    "Memory Channel",                             // 37
    "IPMI Device Information",                    // 38
    "System Power Supply",                        // 39
    "Additional Information",                     // 40
    "Onboard Devices Extended Information",       // 41
    "Management Controller Host Interface",       // 42
    "TPM Device",                                 // 43
    "Processor Additional Information",           // 44
    "Firmware Inventory Information",             // 45
    "String Property",                            // 46
};

}  // namespace

std::string_view StructureTypeName(uint8_t type) {
  // The bound comes from the table itself: with 47 entries, 46 is the last index read, and 47
  // falls through to the tests below. A title added at the end needs the array's declared size
  // raised with it; a size raised without a title leaves an empty view, which would be returned in
  // place of "Unknown".
  if (type < kNames.size()) return kNames[type];
  // 126 and 127 lie just below the OEM range and far above the table, so they are tested singly
  // and the table needs no filler for the gap.
  if (type == 126) return "Inactive";
  if (type == 127) return "End-of-Table";
  if (type >= 128) return "OEM-specific";
  // Reached for 47 to 125 only: 60, for example, fails all four tests, while 200 has already left
  // as OEM-specific.
  return "Unknown";
}

}  // namespace brask::smbios
