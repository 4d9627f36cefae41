// Win32_NetworkAdapter from the kernel's interfaces in <sys>/class/net, in name order.
// An interface with a device behind it is a physical adapter; loopback, bridges, veth pairs,
// tunnels, bonds and VLANs have none. A wireless one has `wireless` or `phy80211`.
#include <algorithm>
#include <system_error>

#include "base/Utf.h"
#include "platform/linux/FileBatch.h"
#include "platform/linux/SmallFile.h"
#include "platform/linux/Wmi.h"

namespace brask::platform::os_linux {

namespace {

namespace fs = std::filesystem;

constexpr char kEtherType[] = "1";  // ARPHRD_ETHER

// The steps of the batch that read one interface.
struct Interface {
  std::string name;
  size_t folder = 0, device = 0, address = 0, wireless = 0, phy80211 = 0, type = 0;
};

WmiPropertyMap Adapter(const Interface& i, const FileBatch& batch) {
  WmiPropertyMap object;
  object[u"Name"] = base::Utf8ToUtf16(i.name);
  object[u"NetConnectionID"] = base::Utf8ToUtf16(i.name);
  object[u"PhysicalAdapter"] = int64_t{batch.Found(i.device) ? 1 : 0};
  auto address = FirstLineOf(batch.Text(i.address));
  if (address) {
    std::transform(address->begin(), address->end(), address->begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    object[u"MACAddress"] = base::Utf8ToUtf16(*address);
  } else {
    object[u"MACAddress"] = WmiNull{};
  }
  if (batch.Found(i.wireless) || batch.Found(i.phy80211))
    object[u"AdapterTypeID"] = int64_t{9};
  else if (FirstLineOf(batch.Text(i.type)) == kEtherType)
    object[u"AdapterTypeID"] = int64_t{0};
  else
    object[u"AdapterTypeID"] = WmiNull{};
  return object;
}

std::vector<WmiPropertyMap> ListNetworkAdapters(const SystemFiles& files) {
  const fs::path folder = files.sys / "class" / "net";
  std::vector<Interface> interfaces;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    interfaces.push_back({it->path().filename().string()});
  std::sort(interfaces.begin(), interfaces.end(),
            [](const Interface& a, const Interface& b) { return a.name < b.name; });

  // The interfaces' folders first, so that the kernel follows each one's link once, then all
  // their files in one run. Links are only looked at, not followed: that they are there is
  // what counts.
  const OpenFolder net(folder);
  FileBatch batch;
  for (Interface& i : interfaces) i.folder = batch.OpenFolder(net.fd(), i.name);
  batch.Run();
  for (Interface& i : interfaces) {
    const int fd = batch.Folder(i.folder);
    if (fd < 0) continue;
    i.device = batch.Exists(fd, "device");
    i.address = batch.Read(fd, "address");
    i.wireless = batch.Exists(fd, "wireless");
    i.phy80211 = batch.Exists(fd, "phy80211");
    i.type = batch.Read(fd, "type");
  }
  batch.Run();

  std::vector<WmiPropertyMap> objects;
  for (const Interface& i : interfaces)
    if (batch.Folder(i.folder) >= 0) objects.push_back(Adapter(i, batch));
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
