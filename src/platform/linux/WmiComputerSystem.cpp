// Win32_ComputerSystem from the kernel's host name. The domain is the DNS domain when the host
// name is a full one (the kernel's, or /etc/hostname's for the same host), else the kernel's
// domain name (NIS) unless it is "(none)". Linux has no workgroup.
#include "base/Utf.h"
#include "platform/linux/SmallFile.h"
#include "platform/linux/Wmi.h"

namespace brask::platform::os_linux {

namespace {

struct HostName {
  std::string host;
  std::optional<std::string> domain;
};

HostName Split(const std::string& name) {
  const size_t dot = name.find('.');
  if (dot == std::string::npos || dot + 1 == name.size()) return {name.substr(0, dot), {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// /etc/hostname's name: its first line that is no comment.
std::optional<std::string> ConfiguredHostName(const SystemFiles& files) {
  const auto text = ReadSmallFile(files.etc / "hostname");
  if (!text) return std::nullopt;
  size_t start = 0;
  while (start < text->size()) {
    size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    start = end + 1;
    line.erase(0, line.find_first_not_of(" \t\r"));
    line.erase(line.find_last_not_of(" \t\r") + 1);
    if (!line.empty() && line.front() != '#') return line;
  }
  return std::nullopt;
}

std::vector<WmiPropertyMap> ListComputerSystem(const SystemFiles& files) {
  const auto kernelName = ReadFirstLine(files.proc / "sys/kernel/hostname");
  const auto configured = ConfiguredHostName(files);
  if (!kernelName && !configured) return {};
  HostName name = Split(kernelName ? *kernelName : *configured);
  if (!name.domain && configured) {
    HostName full = Split(*configured);
    if (full.host == name.host) name.domain = std::move(full.domain);
  }
  if (!name.domain) {
    const auto nis = ReadFirstLine(files.proc / "sys/kernel/domainname");
    if (nis && *nis != "(none)") name.domain = nis;
  }
  WmiPropertyMap object;
  const std::u16string host = base::Utf8ToUtf16(name.host);
  object[u"Name"] = host;
  object[u"DNSHostName"] = host;
  object[u"PartOfDomain"] = int64_t{name.domain ? 1 : 0};
  if (name.domain)
    object[u"Domain"] = base::Utf8ToUtf16(*name.domain);
  else
    object[u"Domain"] = WmiNull{};
  object[u"Workgroup"] = WmiNull{};
  std::vector<WmiPropertyMap> objects;
  objects.push_back(std::move(object));
  return objects;
}

}  // namespace

const LinuxWmiClass& ComputerSystemClass() {
  static const LinuxWmiClass cls{
      u"root\\CIMV2",
      u"Win32_ComputerSystem",
      {u"DNSHostName", u"Domain", u"Name", u"PartOfDomain", u"Workgroup"},
      &ListComputerSystem};
  return cls;
}

}  // namespace brask::platform::os_linux
