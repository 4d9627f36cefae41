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
  std::vector<fs::path> interfaces;
  std::error_code ec;
  for (fs::directory_iterator it(files.sys / "class" / "net", ec), end; !ec && it != end;
       it.increment(ec))
    interfaces.push_back(it->path());
  std::sort(interfaces.begin(), interfaces.end());

  std::vector<WmiPropertyMap> objects;
  for (const fs::path& interface : interfaces) {
    const std::u16string name = base::Utf8ToUtf16(interface.filename().string());
    // Links are only looked at, not followed: that they are there is what counts.
    const auto there = [&](const char* name) {
      return fs::exists(fs::symlink_status(interface / name, ec));
    };
    const bool physical = there("device");
    const bool wireless = there("wireless") || there("phy80211");
    WmiPropertyMap object;
    const auto index = ReadFirstLine(interface / "ifindex");
    object[u"DeviceID"] = index ? WmiValue(base::Utf8ToUtf16(*index)) : WmiValue(WmiNull{});
    object[u"Name"] = name;
    object[u"NetConnectionID"] = name;
    object[u"PhysicalAdapter"] = int64_t{physical ? 1 : 0};
    auto address = ReadFirstLine(interface / "address");
    if (address) {
      std::transform(address->begin(), address->end(), address->begin(),
                     [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
      object[u"MACAddress"] = base::Utf8ToUtf16(*address);
    } else {
      object[u"MACAddress"] = WmiNull{};
    }
    if (wireless)
      object[u"AdapterTypeID"] = int64_t{9};
    else if (ReadFirstLine(interface / "type") == kEtherType)
      object[u"AdapterTypeID"] = int64_t{0};
    else
      object[u"AdapterTypeID"] = WmiNull{};
    objects.push_back(std::move(object));
  }
  return objects;
}

}  // namespace

const LinuxWmiClass& NetworkAdapterClass() {
  static const LinuxWmiClass cls{u"root\\CIMV2",
                                 u"Win32_NetworkAdapter",
                                 {u"AdapterTypeID", u"DeviceID", u"MACAddress", u"Name",
                                  u"NetConnectionID", u"PhysicalAdapter"},
                                 &ListNetworkAdapters};
  return cls;
}

}  // namespace brask::platform::os_linux
