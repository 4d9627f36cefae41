#include "platform/linux/Wmi.h"

namespace brask::platform::os_linux {

const std::vector<const LinuxWmiClass*>& LinuxWmiClasses() {
  static const std::vector<const LinuxWmiClass*> classes = {&SmbiosTablesClass(),
                                                            &VideoControllerClass()};
  return classes;
}

}  // namespace brask::platform::os_linux
