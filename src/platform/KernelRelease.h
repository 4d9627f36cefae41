#pragma once
// Windows' Win32_OperatingSystem has no kernel release apart from its Version; the Linux
// stand-in of the class adds uname -r in this property, which WMI does not have.
namespace brask::platform {

inline constexpr char16_t kKernelReleaseProperty[] = u"KernelRelease";

}  // namespace brask::platform
