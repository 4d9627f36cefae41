#include "inventory/DeviceId.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "base/Error.h"
#include "inventory/LayoutFields.h"
#include "smbios/fields/FieldRules.h"

namespace brask::inventory {

namespace {

// UUIDs that firmware of many unrelated machines carries, as dmidecode prints them (lower
// case): AMI's default and the same bytes read in the other byte order, and counting patterns.
constexpr std::string_view kPlaceholderUuids[] = {
    "03000200-0400-0500-0006-000700080009", "00020003-0004-0005-0006-000700080009",
    "12345678-1234-5678-90ab-cddeefaabbcc", "78563412-3412-7856-90ab-cddeefaabbcc",
    "01234567-89ab-cdef-0123-456789abcdef", "67452301-ab89-efcd-0123-456789abcdef",
};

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
std::optional<std::string> IdSource(const MachineIdentity& identity) {
  if (identity.uuid) return "uuid:" + *identity.uuid;
  if (identity.serial) return "serial:" + *identity.serial + "\nproduct:" + identity.product;
  if (identity.name) return "name:" + *identity.name;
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
  if (all(0x00) || all(0xFF)) return std::nullopt;
  const auto& data = reader.RawData();
  std::string text =
      smbios::fields::UuidCanonicalText(*bytes, data.SMBIOSMajorVersion, data.SMBIOSMinorVersion);
  std::transform(text.begin(), text.end(), text.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  if (std::find(std::begin(kPlaceholderUuids), std::end(kPlaceholderUuids), text) !=
      std::end(kPlaceholderUuids))
    return std::nullopt;
  return text;
}

std::string DeviceIdOf(const MachineIdentity& identity) {
  const auto source = IdSource(identity);
  if (!source)
    throw base::Error(
        "no device id for the inventory: the SMBIOS table has no system UUID or serial number "
        "that tells this machine apart, and the computer has no name; give one with --name");
  char id[48];
  std::snprintf(id, sizeof id, "brask-%016llx-2000-01-01-00-00-00",
                static_cast<unsigned long long>(Hash(*source)));
  return id;
}

}  // namespace brask::inventory
