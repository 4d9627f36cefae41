#include "machine/windows/DisplayWmi.h"

#include <windows.h>

#include <string>

#include "base/Error.h"
#include "base/Utf.h"
#include "machine/Edid.h"
#include "platform/Wmi.h"
#include "platform/windows/SystemError.h"

namespace brask::machine::os_windows {
namespace {

using platform::WmiValue;

// WMI's instance names end in "_<n>", the n-th instance of the device; the device's registry key
// is the name without it.
std::u16string DeviceInstanceId(std::u16string name) {
  const size_t underscore = name.rfind(u'_');
  if (underscore != std::u16string::npos && underscore + 1 < name.size() &&
      name.find_first_not_of(u"0123456789", underscore + 1) == std::u16string::npos) {
    name.erase(underscore);
  }
  return name;
}

}  // namespace

DisplayReadout ReadDisplays(MonitorEdids& edids) {
  std::vector<std::u16string> monitors;
  try {
    const auto services =
        platform::CreateWmiLocator()->ConnectServer(u"localhost", u"root\\WMI", u"", u"");
    const auto set =
        services->ExecQuery(u"SELECT * FROM WmiMonitorID", u"WQL", platform::kWbemFlagForwardOnly);
    while (const auto object = set->Next()) {
      const WmiValue active = object->Has(u"Active") ? object->Get(u"Active") : WmiValue{};
      if (const auto* flag = std::get_if<int64_t>(&active); flag && *flag == 0) continue;
      const WmiValue name =
          object->Has(u"InstanceName") ? object->Get(u"InstanceName") : WmiValue{};
      if (const auto* text = std::get_if<std::u16string>(&name)) monitors.push_back(*text);
    }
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
