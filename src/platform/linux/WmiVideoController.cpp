// Win32_VideoController from the PCI devices the kernel lists under <sys>/bus/pci/devices:
// one object per display controller (PCI class 03h), in PCI address order.
#include "platform/linux/WmiVideoController.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "base/Utf.h"
#include "platform/linux/PciNames.h"

namespace brask::platform::os_linux {

namespace {

namespace fs = std::filesystem;

// Larger sizes are cut to this limit instead of wrapping round, so 8 GiB shows as 4294967295 and
// not as 0.
constexpr int64_t kMaxAdapterRam = 4294967295;  // Windows reports a 32-bit value
constexpr unsigned long long kIoResourceMem = 0x200;

// The first line of a small sysfs attribute; nullopt when it cannot be read.
std::optional<std::string> ReadAttribute(const fs::path& file) {
  // A file that does not open and one without any line both give nullopt; an empty first line
  // gives an empty string.
  std::ifstream in(file);
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  return line;
}

// With base 16 std::stoull accepts the "0x" that sysfs puts before its hex values. It throws on
// text without digits and on overflow, and both end as nullopt, the same as an unreadable file.
std::optional<unsigned long long> ReadNumber(const fs::path& file, int base) {
  const auto text = ReadAttribute(file);
  if (!text) return std::nullopt;
  try {
    return std::stoull(*text, nullptr, base);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// "dddd:bb:dd.f" as numbers, so that domains of different widths still sort right.
struct PciAddress {
  // The defaulted comparison goes through the members in the order they are declared, so domain
  // must stay first and function last for the sort to follow the address.
  unsigned domain = 0, bus = 0, device = 0, function = 0;
  auto operator<=>(const PciAddress&) const = default;
};

std::optional<PciAddress> ParseAddress(const std::string& name) {
  PciAddress a;
  char tail = 0;
  // The extra %c detects trailing text. "0000:01:00.0" fills four fields and is accepted; with a
  // character left over the count is five, with a part missing it is below four, and both are
  // refused.
  if (std::sscanf(name.c_str(), "%x:%x:%x.%x%c", &a.domain, &a.bus, &a.device, &a.function,
                  &tail) != 4)
    return std::nullopt;
  return a;
}

// `digits` is a minimum width filled with zeros: 0x2 with 4 digits gives "0002". A larger value is
// not cut, and the buffer has room for all 16 digits of a 64-bit number.
std::string UpperHex(unsigned long long value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*llX", digits, value);
  return text;
}

std::string ToUpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// Video memory in bytes: what the kernel driver reports, else the largest memory BAR.
WmiValue AdapterRam(const fs::path& device) {
  // The driver's figure is decimal, unlike the other numbers read here. A missing file or a 0
  // leads on to the BARs.
  if (const auto vram = ReadNumber(device / "mem_info_vram_total", 10); vram && *vram > 0)
    return static_cast<int64_t>(std::min<unsigned long long>(*vram, kMaxAdapterRam));
  std::ifstream resources(device / "resource");
  unsigned long long largest = 0;
  std::string line;
  // Each line of `resource` holds the start, end and flags of one region in hex. A line that does
  // not parse is skipped and the rest still count.
  while (std::getline(resources, line)) {
    std::istringstream fields(line);
    unsigned long long start = 0, end = 0, flags = 0;
    if (!(fields >> std::hex >> start >> end >> flags)) continue;
    // I/O port regions lack the memory flag, and unused regions are all zeros, so neither can
    // become the largest.
    if ((flags & kIoResourceMem) == 0 || end <= start) continue;
    // The end address is inclusive, hence the 1: e0000000 to efffffff is 10000000h bytes, 256 MiB.
    largest = std::max(largest, end - start + 1);
  }
  if (largest == 0) return WmiNull{};
  return static_cast<int64_t>(std::min<unsigned long long>(largest, kMaxAdapterRam));
}

WmiValue DriverName(const fs::path& device) {
  std::error_code ec;
  // `driver` is a link to the bound driver's folder, and the last part of its target is the
  // driver's name. Without a bound driver there is no link, the read sets `ec`, and the property
  // is null.
  const fs::path target = fs::read_symlink(device / "driver", ec);
  if (ec || target.filename().empty()) return WmiNull{};
  return base::Utf8ToUtf16(target.filename().string());
}

// SUBSYS holds the subsystem's device before its vendor, the reverse of the VEN and DEV order:
// vendor 1043h with device 8694h gives SUBSYS_86941043. Attributes that cannot be read count as 0,
// so the text keeps its form. The last part is the kernel's PCI address in upper case.
std::u16string PnpDeviceId(const fs::path& device, const std::string& address, unsigned vendor,
                           unsigned deviceId) {
  const auto subVendor = ReadNumber(device / "subsystem_vendor", 16).value_or(0);
  const auto subDevice = ReadNumber(device / "subsystem_device", 16).value_or(0);
  const auto revision = ReadNumber(device / "revision", 16).value_or(0);
  return base::Utf8ToUtf16("PCI\\VEN_" + UpperHex(vendor, 4) + "&DEV_" + UpperHex(deviceId, 4) +
                           "&SUBSYS_" + UpperHex(subDevice, 4) + UpperHex(subVendor, 4) + "&REV_" +
                           UpperHex(revision, 2) + "\\" + ToUpperAscii(address));
}

}  // namespace

// The displays are collected and sorted first and described afterwards, since the number in
// DeviceID depends on the final order.
std::vector<WmiPropertyMap> ListVideoControllers(const fs::path& sysRoot, const fs::path& pciIds) {
  struct Found {
    PciAddress address;
    std::string name;
    fs::path path;
  };
  std::vector<Found> displays;
  std::error_code ec;
  // A folder that cannot be opened gives no objects; an error while moving on ends the walk and
  // keeps the displays found so far.
  for (fs::directory_iterator it(sysRoot / "bus" / "pci" / "devices", ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const auto address = ParseAddress(name);
    const auto pciClass = ReadNumber(it->path() / "class", 16);
    // The class attribute has three bytes and the shift leaves the top one, the base class.
    // 0x030000 (VGA) and 0x030200 (3D controller) both give 03h, while 0x020000 (network) gives
    // 02h and is skipped.
    if (!address || !pciClass || (*pciClass >> 16) != 0x03) continue;
    displays.push_back({*address, name, it->path()});
  }
  // A directory walk has no promised order; without the sort the numbering could change between
  // runs.
  std::sort(displays.begin(), displays.end(),
            [](const Found& a, const Found& b) { return a.address < b.address; });

  // One lookup object serves all the displays of this call.
  PciNames names(pciIds);
  std::vector<WmiPropertyMap> objects;
  for (const Found& display : displays) {
    const auto vendor = static_cast<unsigned>(ReadNumber(display.path / "vendor", 16).value_or(0));
    const auto device = static_cast<unsigned>(ReadNumber(display.path / "device", 16).value_or(0));
    const std::u16string name = base::Utf8ToUtf16(names.Name(vendor, device));
    WmiPropertyMap object;
    object[u"Name"] = name;
    object[u"Caption"] = name;
    object[u"Description"] = name;
    // Numbering starts at 1 here: the size before the push is 0 for the first display, which
    // becomes "VideoController1".
    object[u"DeviceID"] =
        u"VideoController" + base::Utf8ToUtf16(std::to_string(objects.size() + 1));
    object[u"AdapterDACType"] = DriverName(display.path);
    object[u"AdapterRAM"] = AdapterRam(display.path);
    object[u"PNPDeviceID"] = PnpDeviceId(display.path, display.name, vendor, device);
    objects.push_back(std::move(object));
  }
  return objects;
}

const LinuxWmiClass& VideoControllerClass() {
  // The lambda picks the two paths out of SystemFiles, as ListVideoControllers takes them
  // separately and can so be called without a SystemFiles.
  static const LinuxWmiClass cls{
      u"root\\CIMV2",
      u"Win32_VideoController",
      {u"AdapterDACType", u"AdapterRAM", u"Caption", u"Description", u"DeviceID", u"Name",
       u"PNPDeviceID"},
      [](const SystemFiles& files) { return ListVideoControllers(files.sys, files.pciIds); }};
  return cls;
}

}  // namespace brask::platform::os_linux
