// Win32_NetworkAdapter from the kernel's interfaces in <sys>/class/net, in name order.
// An interface with a device behind it is a physical adapter; loopback, bridges, veth pairs,
// tunnels, bonds and VLANs have none. A wireless one has `wireless` or `phy80211`.
#include <algorithm>
#include <system_error>

#include "base/Utf.h"
#include "platform/linux/SmallFile.h"
#include "platform/linux/Wmi.h"

namespace brask::platform::os_linux {

namespace {

namespace fs = std::filesystem;

constexpr char kEtherType[] = "1";  // ARPHRD_ETHER

std::vector<WmiPropertyMap> ListNetworkAdapters(const SystemFiles& files) {
  const fs::path folder = files.sys / "class" / "net";
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());

  const OpenFolder net(folder);
  std::vector<WmiPropertyMap> objects;
  for (const std::string& name : names) {
    const OpenFolder interface(net, name.c_str());
    if (!interface) continue;
    WmiPropertyMap object;
    object[u"Name"] = base::Utf8ToUtf16(name);
    object[u"NetConnectionID"] = base::Utf8ToUtf16(name);
    // Links are only looked at, not followed: that they are there is what counts.
    object[u"PhysicalAdapter"] = int64_t{interface.Has("device") ? 1 : 0};
    auto address = interface.FirstLine("address");
    if (address) {
      std::transform(address->begin(), address->end(), address->begin(),
                     [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
      object[u"MACAddress"] = base::Utf8ToUtf16(*address);
    } else {
      object[u"MACAddress"] = WmiNull{};
    }
    if (interface.Has("wireless") || interface.Has("phy80211"))
      object[u"AdapterTypeID"] = int64_t{9};
    else if (interface.FirstLine("type") == kEtherType)
      object[u"AdapterTypeID"] = int64_t{0};
    else
      object[u"AdapterTypeID"] = WmiNull{};
    objects.push_back(std::move(object));
  }
  return objects;
}

}  // namespace

const LinuxWmiClass& NetworkAdapterClass() {
  static const LinuxWmiClass cls{
      u"root\\CIMV2",
      u"Win32_NetworkAdapter",
      {u"AdapterTypeID", u"MACAddress", u"Name", u"NetConnectionID", u"PhysicalAdapter"},
      &ListNetworkAdapters};
  return cls;
}

}  // namespace brask::platform::os_linux
