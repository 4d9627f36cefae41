#pragma once
// Where this system shows the firmware's SMBIOS table, and how its WMI class hands it over.
#include <string>

namespace brask::platform {

// For the message that the system shows no table: the kernel's copy on Linux, the WMI class on
// Windows.
std::string FirmwareTablesPlace();

// Windows' MSSmBios_RawSMBiosTables gives the table with its versions and length. The Linux
// stand-in of the class hands over the kernel's two files as they are: the table's bytes in
// SMBiosData, and the entry point's bytes (with the file's name, for messages) in these two
// properties, which WMI does not have. The table reader decodes the entry point.
inline constexpr char16_t kEntryPointProperty[] = u"SMBiosEntryPoint";
inline constexpr char16_t kEntryPointFileProperty[] = u"SMBiosEntryPointFile";

}  // namespace brask::platform
