// Win32_OperatingSystem from os-release (/etc, else /usr/lib): PRETTY_NAME (else NAME) as the
// Caption, VERSION_ID as the Version; the kernel's release from /proc and uname's machine as
// the architecture. Linux has no build number.
#include "base/Utf.h"
#include "platform/KernelRelease.h"
#include "platform/linux/OsRelease.h"
#include "platform/linux/SmallFile.h"
#include "platform/linux/Wmi.h"

namespace brask::platform::os_linux {

namespace {

// Empty text counts as missing here, so a property is either null or has something to show.
WmiValue TextOrNull(const std::optional<std::string>& text) {
  if (!text || text->empty()) return WmiNull{};
  return base::Utf8ToUtf16(*text);
}

// An entry that is present but empty is treated like a missing one. That lets the caller go on to
// its next choice: an empty PRETTY_NAME still leads to NAME.
std::optional<std::string> Value(const std::map<std::string, std::string>& values,
                                 const std::string& name) {
  const auto found = values.find(name);
  if (found == values.end() || found->second.empty()) return std::nullopt;
  return found->second;
}

std::vector<WmiPropertyMap> ListOperatingSystem(const SystemFiles& files) {
  auto text = ReadSmallFile(files.etc / "os-release");
  // The second file is read only when the first could not be read; a key missing from
  // /etc/os-release is not looked up in /usr/lib.
  if (!text) text = ReadSmallFile(files.usrLib / "os-release");
  // With neither file readable the parser gets empty text, and the object is still built, because
  // the kernel release and the architecture do not depend on os-release.
  const auto release = ParseOsRelease(text ? *text : std::string());
  auto caption = Value(release, "PRETTY_NAME");
  if (!caption) caption = Value(release, "NAME");

  WmiPropertyMap object;
  object[u"Caption"] = TextOrNull(caption);
  object[u"Version"] = TextOrNull(Value(release, "VERSION_ID"));
  object[u"BuildNumber"] = WmiNull{};
  object[kKernelReleaseProperty] = TextOrNull(ReadFirstLine(files.proc / "sys/kernel/osrelease"));
  object[u"OSArchitecture"] = TextOrNull(files.machine);
  std::vector<WmiPropertyMap> objects;
  // The list has exactly one object, whatever could be read; what is missing shows as null
  // properties.
  objects.push_back(std::move(object));
  return objects;
}

}  // namespace

const LinuxWmiClass& OperatingSystemClass() {
  static const LinuxWmiClass cls{
      u"root\\CIMV2",
      u"Win32_OperatingSystem",
      {u"BuildNumber", u"Caption", kKernelReleaseProperty, u"OSArchitecture", u"Version"},
      &ListOperatingSystem};
  return cls;
}

}  // namespace brask::platform::os_linux
