/*
 * Lists the physical network adapters that have a MAC address and sorts them into wireless and
 * wired. One query hands its rows to a callback, which filters them, normalises the address and
 * picks the kind from the type number and two names. The text helpers keep no state, so rows do
 * not affect one another.
 */
#include "base/Utf.h"
#include "machine/windows/WmiProperties.h"
#include "machine/windows/WmiReaders.h"

namespace brask::machine::os_windows {

namespace {

using platform::WmiObject;

bool NamesWireless(const std::optional<std::string>& name) {
  if (!name) return false;
  const std::u16string text = base::Utf8ToUtf16(*name);
  // Each word is tried at every start position, ignoring ASCII case: "USB WLAN Stick" matches
  // "wlan" at index 4. Adding the word's size to i, rather than subtracting it from the text's
  // size, keeps a name shorter than the word from wrapping around the unsigned arithmetic.
  for (const std::u16string_view word : {u"wi-fi", u"wifi", u"wireless", u"wlan", u"802.11"})
    for (size_t i = 0; i + word.size() <= text.size(); ++i)
      if (base::EqualsIgnoreAsciiCase(std::u16string_view(text).substr(i, word.size()), word))
        return true;
  return false;
}

// "00-1a-2b-3c-4d-5e" and "00:1A:2B:3C:4D:5E" alike become the latter.
std::string MacAddress(std::string text) {
  for (char& c : text) {
    if (c == '-') c = ':';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

constexpr int64_t kAdapterTypeEthernet = 0;
constexpr int64_t kAdapterTypeWireless = 9;

}  // namespace

std::vector<NetworkAdapterFacts> ReadNetworkAdapters(std::chrono::milliseconds bound) {
  std::vector<NetworkAdapterFacts> adapters;
  platform::ForEachWmiObject(*platform::CreateWmiLocator(), u"root\\CIMV2",
                             u"SELECT * FROM Win32_NetworkAdapter", bound,
                             [&](const WmiObject& adapter) {
                               const auto mac = Text(adapter, u"MACAddress");
                               // A missing PhysicalAdapter is none, which also differs from true,
                               // so such a row is left out too.
                               if (Flag(adapter, u"PhysicalAdapter") != true || !mac) return;
                               NetworkAdapterFacts facts;
                               facts.name = Text(adapter, u"Name");
                               facts.macAddress = MacAddress(*mac);
                               // Windows gives most Wi-Fi adapters type 0 (Ethernet 802.3), as
                               // their drivers present them; their names tell them apart.
                               const auto type = Number(adapter, u"AdapterTypeID");
                               // The wireless test has to come first: type 0 with the connection
                               // name "Wi-Fi" becomes Wireless, type 0 with "Ethernet" in both
                               // names becomes Wired. Any other type without a telling name leaves
                               // the kind at its default.
                               if (type == kAdapterTypeWireless || NamesWireless(facts.name) ||
                                   NamesWireless(Text(adapter, u"NetConnectionID")))
                                 facts.kind = NetworkKind::Wireless;
                               else if (type == kAdapterTypeEthernet)
                                 facts.kind = NetworkKind::Wired;
                               adapters.push_back(std::move(facts));
                             });
  return adapters;
}

}  // namespace brask::machine::os_windows
