#pragma once
// The connected monitors: the ones WmiMonitorID (root\WMI) lists as active, each with the EDID
// Windows keeps of it in the registry.
#include <chrono>

#include "machine/Display.h"
#include "machine/windows/DisplayRegistry.h"

namespace brask::machine::os_windows {

// Every active WmiMonitorID instance, named by its InstanceName ("DISPLAY\SAM0BC8\5&1a2b&0&UID
// 4352_0": the device instance id and a trailing _0), its EDID read through `edids`. A monitor
// whose EDID is missing or faulty gives a warning instead. base::Error naming the class when
// WmiMonitorID cannot be queried within `bound`. COM must be initialised on the calling thread.
DisplayReadout ReadDisplays(MonitorEdids& edids, std::chrono::milliseconds bound);

}  // namespace brask::machine::os_windows
