/*
 * Turns facts into one string per item with " | " between the fields in a fixed order, so the
 * field order here is part of the expected text in the tests. The line builders get the mark for
 * an absent field from the two Shown overloads, and Lines applies such a builder to a whole
 * vector, keeping its order.
 */
#pragma once
// The machine's facts as one line of text each, so that a test compares a whole disk or
// adapter at once and a failure shows every fact. An absent fact shows as "-".
#include <optional>
#include <string>

#include "machine/MachineFacts.h"

namespace brask::machine {

// A string that is present but empty shows as nothing between the bars, which keeps it apart from
// an absent one.
inline std::string Shown(const std::optional<std::string>& text) {
  return text ? *text : "-";
}

inline std::string Shown(const std::optional<bool>& flag) {
  return flag ? (*flag ? "true" : "false") : "-";
}

inline std::string DiskText(const DiskFacts& d) {
  // A present kind other than SSD prints as HDD.
  const std::string kind = !d.kind ? "-" : *d.kind == DiskKind::SSD ? "SSD" : "HDD";
  return Shown(d.name) + " | " + Shown(d.model) + " | " + Shown(d.serialNumber) + " | " +
         Shown(d.firmwareRevision) + " | " + (d.sizeBytes ? std::to_string(*d.sizeBytes) : "-") +
         " | " + Shown(d.interfaceType) + " | " + kind + " | removable " + Shown(d.removable);
}

inline std::string AdapterText(const NetworkAdapterFacts& a) {
  const std::string kind = !a.kind ? "-" : *a.kind == NetworkKind::Wired ? "wired" : "wireless";
  return Shown(a.name) + " | " + Shown(a.macAddress) + " | " + kind +
         (a.physical ? "" : " | virtual");
}

inline std::string ComputerText(const std::optional<ComputerFacts>& c) {
  // A missing struct gives "none", while a struct with absent fields gives "- | domain - |
  // workgroup -".
  if (!c) return "none";
  return Shown(c->hostName) + " | domain " + Shown(c->domain) + " | workgroup " +
         Shown(c->workgroup);
}

inline std::string OsText(const std::optional<OperatingSystemFacts>& os) {
  if (!os) return "none";
  return Shown(os->name) + " | " + Shown(os->version) + " | build " + Shown(os->buildNumber) +
         " | kernel " + Shown(os->kernelRelease) + " | " + Shown(os->architecture);
}

template <typename Item, typename Show>
std::vector<std::string> Lines(const std::vector<Item>& items, Show show) {
  std::vector<std::string> lines;
  for (const Item& item : items) lines.push_back(show(item));
  return lines;
}

}  // namespace brask::machine
