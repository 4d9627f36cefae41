/*
 * Derives the machine's id from the first source that holds: the firmware's UUID, then its serial
 * number, then the computer's name. The source becomes a prefixed text, the text is hashed, and
 * the hash is printed into a fixed form. Changing the order, a prefix or the hash would make known
 * machines report under new ids.
 */
#include "inventory/DeviceId.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "base/Error.h"
#include "inventory/DocumentText.h"
#include "inventory/LayoutFields.h"
#include "smbios/fields/FieldRules.h"

namespace brask::inventory {

namespace {

// Serial numbers that boards ship with unchanged: many machines share them, so they tell none
// apart. Compared without regard to case.
constexpr std::string_view kFillerSerials[] = {
    "To Be Filled By O.E.M.",
    "Default string",
    "System Serial Number",
    "Not Specified",
    "Not Applicable",
    "None",
    "N/A",
    "0",
    "00000000",
    "0123456789",
    "123456789",
    "Serial Number",
};

bool IsFiller(std::string_view serial) {
  return std::any_of(std::begin(kFillerSerials), std::end(kFillerSerials), [&](auto filler) {
    // The four-iterator form compares lengths too, so "0" is a filler while "07" is not.
    return std::equal(serial.begin(), serial.end(), filler.begin(), filler.end(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
  });
}

// 64-bit FNV-1a: small, and the same on every system and compiler.
uint64_t Hash(std::string_view text) {
  uint64_t hash = 0xCBF29CE484222325ull;
  for (const char c : text) {
    // The cast keeps a byte above 7Fh from being sign-extended where char is signed, which would
    // change the upper bits of the hash as well.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001B3ull;
  }
  return hash;
}

// What the id is made from, with the kind of source in front so that no serial number can
// give the id of some UUID.
std::optional<std::string> IdSource(const MachineInventory& machine) {
  if (const auto uuid = SystemUuid(machine.reader)) return "uuid:" + *uuid;
  if (const auto* system = machine.reader.SysInfo();
      system && !system->RAWSystemInformation.IsNull()) {
    const std::string serial = FirmwareText(system->SerialNumberStr());
    // A filler such as "default string" falls through to the name below. The product is part of
    // the source, so equal serials on two different products still give two ids.
    if (!serial.empty() && !IsFiller(serial))
      return "serial:" + serial + "\nproduct:" + FirmwareText(system->ProductNameStr());
  }
  // A name given with the inventory wins over the host name. One that is blank after cleaning
  // yields no source, even if a host name is known.
  std::optional<std::string> name = machine.name;
  if (!name && machine.facts && machine.facts->computer) name = machine.facts->computer->hostName;
  if (name && !DocumentText(*name).empty()) return "name:" + DocumentText(*name);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SystemUuid(const smbios::TSmbiosReader& reader) {
  const auto* system = reader.SysInfo();
  if (!system || system->RAWSystemInformation.IsNull()) return std::nullopt;
  const auto bytes = FieldUuid(system->RAWSystemInformation, "uuid");
  if (!bytes) return std::nullopt;
  const auto all = [&](uint8_t b) {
    return std::all_of(bytes->begin(), bytes->end(), [b](uint8_t x) { return x == b; });
  };
  // Both patterns stand for a missing UUID and would give unrelated machines one id.
  if (all(0x00) || all(0xFF)) return std::nullopt;
  const auto& data = reader.RawData();
  std::string text =
      smbios::fields::UuidCanonicalText(*bytes, data.SMBIOSMajorVersion, data.SMBIOSMinorVersion);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string InventoryDeviceId(const MachineInventory& machine) {
  const auto source = IdSource(machine);
  if (!source)
    throw base::Error(
        "no device id for the inventory: the SMBIOS table has no system UUID or serial number "
        "and the computer has no name; give one with --name");
  // The text takes 6 + 16 + 20 = 42 characters and a terminator, which fits in 48.
  char id[48];
  std::snprintf(id, sizeof id, "brask-%016llx-2000-01-01-00-00-00",
                static_cast<unsigned long long>(Hash(*source)));
  return id;
}

}  // namespace brask::inventory
