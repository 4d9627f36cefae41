#include "graphics/GraphicsAdapters.h"

#include <functional>

#include "base/Error.h"
#include "base/Utf.h"
#include "platform/Wmi.h"

namespace brask::graphics {

namespace {

using platform::WmiObject;
using platform::WmiValue;

constexpr std::u16string_view kLineQuery = u"SELECT Name,PNPDeviceID  FROM Win32_VideoController";
constexpr std::u16string_view kDetailsQuery =
    u"SELECT Name,AdapterDACType,AdapterRAM,PNPDeviceID  FROM Win32_VideoController";

// Runs one query of the video controllers in root\CIMV2 on a connection of its own and hands
// every adapter, in the order WMI lists them, to `each`.
void ForEachVideoController(std::u16string_view query,
                            const std::function<void(const WmiObject&)>& each,
                            std::chrono::milliseconds bound = platform::kWmiRowTimeout) {
  platform::ForEachWmiObject(*platform::CreateWmiLocator(), u"root\\CIMV2", query, bound, each);
}

// A property as text. Null becomes the empty text: the Basic Display Adapter that Windows
// shows before a driver is installed reports null properties, and one such adapter must not
// cost the technician the names of all the others.
std::u16string PropertyText(const WmiObject& adapter, std::u16string_view name) {
  const WmiValue value = adapter.Get(name);
  if (std::holds_alternative<platform::WmiNull>(value)) return {};
  if (const auto* text = std::get_if<std::u16string>(&value)) return *text;
  if (const auto* number = std::get_if<int64_t>(&value))
    return base::Utf8ToUtf16(std::to_string(*number));
  throw base::Error("WMI property " + base::Utf16ToUtf8(name) +
                    " of Win32_VideoController holds an array, which cannot be shown as text");
}

std::optional<std::u16string> OptionalText(const WmiObject& adapter, std::u16string_view name) {
  if (std::holds_alternative<platform::WmiNull>(adapter.Get(name))) return std::nullopt;
  return PropertyText(adapter, name);
}

}  // namespace

std::u16string GraphicsCardLine() {
  std::u16string names;
  ForEachVideoController(kLineQuery, [&](const WmiObject& adapter) {
    // The separator goes before every name once the list holds text, so an empty name after
    // another one shows as ", , ". A null name (the Basic Display Adapter before its driver is
    // in) adds nothing at all.
    if (std::holds_alternative<platform::WmiNull>(adapter.Get(u"Name"))) return;
    const std::u16string name = PropertyText(adapter, u"Name");
    if (!names.empty()) names += u", ";
    names += name;
  });
  return std::u16string(kGraphicsCardLineStart) + names;
}

std::u16string GraphicsCardDetails() {
  std::u16string details;
  ForEachVideoController(kDetailsQuery, [&](const WmiObject& adapter) {
    details += u"NAME: " + PropertyText(adapter, u"Name") + u"\r\n";
    details += u"TYPE: " + PropertyText(adapter, u"AdapterDACType") + u"\r\n";
    details += u"AdapterRAM: " + PropertyText(adapter, u"AdapterRAM") + u"\r\n";
    details += u"PNPDeviceID: " + PropertyText(adapter, u"PNPDeviceID") + u"\r\n";
    details += u"\r\n";
  });
  return details;
}

std::vector<GraphicsAdapterInfo> GraphicsAdapterList(std::chrono::milliseconds bound) {
  std::vector<GraphicsAdapterInfo> adapters;
  ForEachVideoController(
      kDetailsQuery,
      [&](const WmiObject& adapter) {
        GraphicsAdapterInfo info;
        info.Name = OptionalText(adapter, u"Name");
        info.AdapterDACType = OptionalText(adapter, u"AdapterDACType");
        const WmiValue ram = adapter.Get(u"AdapterRAM");
        if (const auto* number = std::get_if<int64_t>(&ram))
          info.AdapterRAM = *number;
        else if (!std::holds_alternative<platform::WmiNull>(ram))
          throw base::Error("WMI property AdapterRAM of Win32_VideoController is not a number");
        info.PNPDeviceID = OptionalText(adapter, u"PNPDeviceID");
        adapters.push_back(std::move(info));
      },
      bound);
  return adapters;
}

}  // namespace brask::graphics
