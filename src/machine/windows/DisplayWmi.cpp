/*
 * Lists the active monitors through WMI and turns the EDID the registry keeps of each into display
 * facts. The names are collected while the query runs, and the registry is read only after it has
 * ended. A failing query ends the whole readout with base::Error, whereas a failure of one monitor
 * becomes a warning and the loop goes on.
 */
#include "machine/windows/DisplayWmi.h"

#include <windows.h>

#include <string>

#include "base/Error.h"
#include "base/Utf.h"
#include "machine/Edid.h"
#include "machine/windows/WmiProperties.h"
#include "platform/Wmi.h"
#include "platform/windows/SystemError.h"

namespace brask::machine::os_windows {
namespace {

// WMI's instance names end in "_<n>", the n-th instance of the device; the device's registry key
// is the name without it.
std::u16string DeviceInstanceId(std::u16string name) {
  // Cuts the suffix only when digits alone follow the last underscore: "UID4352_0" becomes
  // "UID4352", while names ending in "_" or "_a1" stay whole.
  const size_t underscore = name.rfind(u'_');
  if (underscore != std::u16string::npos && underscore + 1 < name.size() &&
      name.find_first_not_of(u"0123456789", underscore + 1) == std::u16string::npos) {
    name.erase(underscore);
  }
  return name;
}

}  // namespace

DisplayReadout ReadDisplays(MonitorEdids& edids, std::chrono::milliseconds bound) {
  std::vector<std::u16string> monitors;
  try {
    platform::ForEachWmiObject(*platform::CreateWmiLocator(), u"root\\WMI",
                               u"SELECT * FROM WmiMonitorID", bound,
                               [&](const platform::WmiObject& object) {
                                 if (Flag(object, u"Active") == false) return;
                                 // An instance without a name is skipped silently, as there is no
                                 // registry key to ask for.
                                 if (const auto name = Text(object, u"InstanceName"))
                                   monitors.push_back(base::Utf8ToUtf16(*name));
                               });
  } catch (const base::Error& fault) {
    throw base::Error(std::string("WmiMonitorID: ") + fault.what());
  }

  DisplayReadout readout;
  for (const auto& monitor : monitors) {
    const std::u16string instance = DeviceInstanceId(monitor);
    const std::string where = base::Utf16ToUtf8(instance);
    const RegistryBytes edid = edids.Edid(instance);
    if (edid.status != ERROR_SUCCESS) {
      readout.warnings.push_back(
          where + ": its EDID: " +
          platform::os_windows::SystemErrorText(static_cast<unsigned long>(edid.status)));
      continue;
    }
    try {
      // ParseEdid throws before anything is added, so a faulty EDID leaves no half-filled display
      // behind.
      DisplayFacts display = ParseEdid(edid.bytes, where);
      display.connector = where;
      readout.displays.push_back(std::move(display));
    } catch (const base::Error& fault) {
      readout.warnings.push_back(fault.what());
    }
  }
  return readout;
}

}  // namespace brask::machine::os_windows
