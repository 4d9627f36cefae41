#include <algorithm>

#include "machine/linux/FileAccess.h"
#include "machine/linux/LinuxSystem.h"
#include "platform/linux/SmallFile.h"

namespace brask::machine::os_linux {

namespace {

using platform::os_linux::FirstLineOf;
using platform::os_linux::OpenFolder;
using platform::os_linux::ReadSmallFileAt;

constexpr char kEtherType[] = "1";  // ARPHRD_ETHER

// One interface, none when it is no physical adapter with an address. Links are only looked
// at, not followed: that they are there is what counts.
std::optional<NetworkAdapterFacts> ReadAdapter(const OpenFolder& net, const std::string& name) {
  const OpenFolder entry(net, name.c_str());
  if (!entry || !EntryExists(entry.fd(), "device")) return std::nullopt;
  auto address = FirstLineOf(ReadSmallFileAt(entry.fd(), "address"));
  if (!address) return std::nullopt;
  std::transform(address->begin(), address->end(), address->begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
  NetworkAdapterFacts adapter;
  adapter.name = name;
  adapter.macAddress = std::move(*address);
  if (EntryExists(entry.fd(), "wireless") || EntryExists(entry.fd(), "phy80211"))
    adapter.kind = NetworkKind::Wireless;
  else if (FirstLineOf(ReadSmallFileAt(entry.fd(), "type")) == kEtherType)
    adapter.kind = NetworkKind::Wired;
  return adapter;
}

}  // namespace

std::vector<NetworkAdapterFacts> ReadNetworkAdapters(const LinuxSystem& system,
                                                     Causes& /*causes*/) {
  const auto folder = system.sys / "class" / "net";
  std::vector<std::string> names = FolderEntries(folder);
  std::sort(names.begin(), names.end());
  // The interfaces' files are opened relative to each one's folder, its link followed once.
  const OpenFolder net(folder);
  std::vector<NetworkAdapterFacts> adapters;
  for (const std::string& name : names)
    if (auto adapter = ReadAdapter(net, name)) adapters.push_back(std::move(*adapter));
  return adapters;
}

}  // namespace brask::machine::os_linux
