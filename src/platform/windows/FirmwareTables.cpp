/*
 * Gives a fixed text naming the WMI source; nothing is queried.
 */
#include "platform/FirmwareTables.h"

namespace brask::platform {

std::string FirmwareTablesPlace() {
  return "WMI's MSSmBios_RawSMBiosTables in root\\WMI";
}

}  // namespace brask::platform
