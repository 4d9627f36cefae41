#pragma once
// The connected displays from the kernel's DRM outputs.
#include <filesystem>

#include "machine/Display.h"

namespace brask::machine::os_linux {

// Every output below `sys`/class/drm whose status is "connected" and whose edid file holds an
// EDID, in the outputs' order, named as the kernel names them ("card0-HDMI-A-1"). An output
// whose EDID is faulty gives a warning instead. None without the class folder; base::Error
// naming the folder when it cannot be listed.
DisplayReadout ReadDisplays(const std::filesystem::path& sys);

}  // namespace brask::machine::os_linux
