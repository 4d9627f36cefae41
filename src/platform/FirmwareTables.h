#pragma once
// Where this system shows the firmware's SMBIOS table, for the message that it shows none: the
// kernel's copy on Linux, the WMI class on Windows.
#include <string>

namespace brask::platform {

std::string FirmwareTablesPlace();

}  // namespace brask::platform
