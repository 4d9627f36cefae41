// Layouts of BIOS (type 0), system (1), base board (2), enclosure (3), OEM strings (11), system
// configuration options (12), BIOS language (13) and group associations (14).
#include <string_view>

#include "smbios/CodeTexts.h"
#include "smbios/StructureTypeNames.h"
#include "smbios/StructuresSystem.h"
#include "smbios/fields/FieldRules.h"
#include "smbios/fields/LayoutTexts.h"
#include "smbios/fields/Layouts.h"

namespace brask::smbios::fields {

namespace {

using decoders::CodeText;
using decoders::IsSortedTable;

// The position is the bit number, so 0x8080 names bits 7 and 15, PCI and boot from CD. The two
// empty texts at the start keep "Unknown" at bit 2. The NEC 9800 text is two literals joined into
// one entry; a comma between them would shift every later name by one bit.
constexpr std::string_view kBiosCharacteristics[64] = {
    "",
    "",
    "Unknown",
    "BIOS Characteristics are not supported",
    "ISA is supported",
    "MCA is supported",
    "EISA is supported",
    "PCI is supported",
    "PC card (PCMCIA) is supported",
    "Plug and Play is supported",
    "APM is supported",
    "BIOS is upgradeable (Flash)",
    "BIOS shadowing is allowed",
    "VL-VESA is supported",
    "ESCD support is available",
    "Boot from CD is supported",
    "Selectable boot is supported",
    "BIOS ROM is socketed",
    "Boot from PC card (PCMCIA) is supported",
    "EDD is supported",
    "Int 13h - Japanese floppy for NEC 9800 1.2 MB (3.5\", 1K bytes/sector, 360 RPM) is "
    "supported",
    "Int 13h - Japanese floppy for Toshiba 1.2 MB (3.5\", 360 RPM) is supported",
    "Int 13h - 5.25\" / 360 KB floppy services are supported",
    "Int 13h - 5.25\" / 1.2 MB floppy services are supported",
    "Int 13h - 3.5\" / 720 KB floppy services are supported",
    "Int 13h - 3.5\" / 2.88 MB floppy services are supported",
    "Int 5h, print screen service is supported",
    "Int 9h, 8042 keyboard services are supported",
    "Int 14h, serial services are supported",
    "Int 17h, printer services are supported",
    "Int 10h, CGA/Mono video services are supported",
    "NEC PC-98",
    // Bits 32-47 are reserved for the BIOS vendor, 48-63 for the system vendor.
};

// Names the byte at 0x12, lowest bit first: 0x03 means ACPI and USB Legacy.
constexpr std::string_view kBiosCharacteristicsExtension1[8] = {
    "ACPI is supported",
    "USB Legacy is supported",
    "AGP is supported",
    "I2O boot is supported",
    "LS-120 SuperDisk boot is supported",
    "ATAPI ZIP drive boot is supported",
    "1394 boot is supported",
    "Smart battery is supported",
};

// Names the byte at 0x13, where 0x08 alone means UEFI. Bit 7 has no name.
constexpr std::string_view kBiosCharacteristicsExtension2[8] = {
    "BIOS Boot (BBS) is supported",
    "Function key-initiated network service boot is supported",
    "Enable targeted content distribution",
    "UEFI is supported",
    "SMBIOS table describes a virtual machine",
    "Manufacturing mode is supported",
    "Manufacturing mode is enabled",
    "",
};

// The characteristics take eight bytes from 0x0A, so the first extension byte follows directly at
// 0x12. Both ROM sizes are stored in encoded form and go through accessors that give bytes, while
// the release numbers are shown as stored.
constexpr Field kBios[] = {
    String("vendor", 0x04),
    String("bios_version", 0x05),
    Number("bios_starting_address_segment", 0x06, 2),
    String("bios_release_date", 0x08),
    Amount("bios_rom_size", 0x09, 1, &Accessor<&TBiosInformation::BiosRomSizeBytes>),
    Flags("bios_characteristics", 0x0A, 8, kBiosCharacteristics),
    Flags("bios_characteristics_extension_byte_1", 0x12, 1, kBiosCharacteristicsExtension1),
    Flags("bios_characteristics_extension_byte_2", 0x13, 1, kBiosCharacteristicsExtension2),
    Number("system_bios_major_release", 0x14, 1),
    Number("system_bios_minor_release", 0x15, 1),
    Number("embedded_controller_firmware_major_release", 0x16, 1),
    Number("embedded_controller_firmware_minor_release", 0x17, 1),
    Amount("extended_bios_rom_size", 0x18, 2,
           &Accessor<&TBiosInformation::ExtendedBiosRomSizeBytes>),
};

// Rows run left to right and then down, and the codes have to rise in that order for the assertion
// below to hold.
constexpr CodeText kWakeUpTypes[] = {
    {0x00, "Reserved"},     {0x01, "Other"},      {0x02, "Unknown"},
    {0x03, "APM Timer"},    {0x04, "Modem Ring"}, {0x05, "LAN Remote"},
    {0x06, "Power Switch"}, {0x07, "PCI PME#"},   {0x08, "AC Power Restored"},
};
static_assert(IsSortedTable(kWakeUpTypes));

// The UUID fills the 16 bytes from 0x08 to 0x17, so the wake-up type comes next at 0x18.
constexpr Field kSystem[] = {
    String("manufacturer", 0x04),     String("product_name", 0x05),
    String("version", 0x06),          String("serial_number", 0x07),
    Of(Kind::Uuid, "uuid", 0x08, 16), Coded("wake_up_type", 0x18, 1, &FromTable<kWakeUpTypes>),
    String("sku_number", 0x19),       String("family", 0x1A),
};

// Reads left to right, two to a row, so "Replaceable" is bit 3. A value of 0x09 names a hosting
// board that is replaceable. Bits 5..7 stay unnamed.
constexpr std::string_view kBoardFeatures[8] = {
    "Hosting board", "Requires at least one daughter board or auxiliary card",
    "Removable",     "Replaceable",
    "Hot swappable",
};

// Supplies the length of the handle list from the byte that is also shown as
// number_of_contained_object_handles.
size_t ContainedObjectHandles(const TRawStructure& s) {
  return s.Byte(0x0E);
}

// The closing list needs no stride, because its items are bare two-byte handles. With a count of 3
// it covers 0x0F to 0x14.
constexpr Field kBaseBoard[] = {
    String("manufacturer", 0x04),
    String("product", 0x05),
    String("version", 0x06),
    String("serial_number", 0x07),
    String("asset_tag", 0x08),
    Flags("feature_flags", 0x09, 1, kBoardFeatures),
    String("location_in_chassis", 0x0A),
    Handle("chassis_handle", 0x0B),
    Coded("board_type", 0x0D, 1,
          &Decoded<TBaseBoardInformation, &TBaseBoardInformation::BoardTypeStr>),
    Number("number_of_contained_object_handles", 0x0E, 1),
    {.name = "contained_object_handles",
     .offset = 0x0F,
     .width = 2,
     .kind = Kind::HandleList,
     .count = &ContainedObjectHandles},
};

// One byte carries two facts: 0x83 means that a lock is present and that the type code is 3.
constexpr Part kChassisType[] = {
    {"chassis_lock_present", 7, 7, Part::As::Flag},
    {"chassis_type", 6, 0, Part::As::Text,
     &Decoded<TEnclosureInformation, &TEnclosureInformation::TypeStr>},
};

// Codes start at 1, so a status of 0 matches no row.
constexpr CodeText kSecurityStatuses[] = {
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "None"},
    {0x04, "External interface locked out"},
    {0x05, "External interface enabled"},
};
static_assert(IsSortedTable(kSecurityStatuses));

// Bit 7 tells what bits 6..0 hold: a base board type (1) or an SMBIOS structure type (0).
std::string ContainedElementType(const TRawStructure&, uint64_t value) {
  // 0x8A has bit 7 set and gives the board type for 0x0A; 0x04 has it clear and gives the name of
  // structure type 4, the processor. The flag has to be masked off before the board lookup, or the
  // code would be 128 too high.
  if (value & 0x80) return BoardTypeText(value & 0x7F);
  return std::string(StructureTypeName(static_cast<uint8_t>(value & 0x7F)));
}

// Offsets are relative to one record. These three bytes are the named part of it; the distance to
// the next record comes from the structure itself.
constexpr Field kContainedElement[] = {
    Coded("contained_element_type", 0x00, 1, &ContainedElementType),
    Number("contained_element_minimum", 0x01, 1),
    Number("contained_element_maximum", 0x02, 1),
};

size_t ContainedElementCount(const TRawStructure& s) {
  return s.Byte(0x13);
}
// The structure states its own record length, so records longer than the three bytes named in
// kContainedElement are still stepped over correctly.
size_t ContainedElementRecordLength(const TRawStructure& s) {
  return s.Byte(0x14);
}
// Two records of 3 bytes take 6, which moves sku_number from 0x15 to 0x1B. When the count or the
// length is 0, the product is 0 and the field stays at 0x15. The largest product is 255 * 255 =
// 65025.
size_t ContainedElementsSize(const TRawStructure& s) {
  return size_t{s.Byte(0x13)} * s.Byte(0x14);
}

// contained_elements and sku_number share offset 0x15 because the SKU number follows a list of
// variable size; After adds that size. Fields up to 0x14 have fixed places, among them the count
// and record length on which the rest depends.
constexpr Field kEnclosure[] = {
    String("manufacturer", 0x04),
    Packed("type", 0x05, 1, kChassisType),
    String("version", 0x06),
    String("serial_number", 0x07),
    String("asset_tag_number", 0x08),
    Coded("boot_up_state", 0x09, 1,
          &Decoded<TEnclosureInformation, &TEnclosureInformation::BootUpStateStr>),
    Coded("power_supply_state", 0x0A, 1,
          &Decoded<TEnclosureInformation, &TEnclosureInformation::PowerSupplyStateStr>),
    Coded("thermal_state", 0x0B, 1, &ByCode<&EnclosureStateText>),
    Coded("security_status", 0x0C, 1, &FromTable<kSecurityStatuses>),
    Number("oem_defined", 0x0D, 4),
    Number("height", 0x11, 1),
    Number("number_of_power_cords", 0x12, 1),
    Number("contained_element_count", 0x13, 1),
    Number("contained_element_record_length", 0x14, 1),
    {.name = "contained_elements",
     .offset = 0x15,
     .width = 0,
     .kind = Kind::Records,
     .count = &ContainedElementCount,
     .stride = &ContainedElementRecordLength,
     .items = kContainedElement},
    After(String("sku_number", 0x15), &ContainedElementsSize),
};

// Both fields read the byte at 0x04: the first shows it as a number, the second uses it as the
// number of strings to list. The texts themselves lie in the string set behind the structure.
constexpr Field kOemStrings[] = {
    Number("count", 0x04, 1),
    Of(Kind::Strings, "strings", 0x04, 1),
};

constexpr Field kSystemConfigurationOptions[] = {
    Number("count", 0x04, 1),
    Of(Kind::Strings, "strings", 0x04, 1),
};

// Only bit 0 has a name; the other seven entries are empty.
constexpr std::string_view kLanguageFlags[8] = {
    "Current Language strings use the abbreviated format",
};

// The list of languages takes its length from the byte at 0x04, as installable_languages does.
// Nothing is listed for 0x06 to 0x14, so current_language comes at 0x15.
constexpr Field kBiosLanguage[] = {
    Number("installable_languages", 0x04, 1),
    Flags("flags", 0x05, 1, kLanguageFlags),
    String("current_language", 0x15),
    Of(Kind::Strings, "languages", 0x04, 1),
};

constexpr Field kGroupItem[] = {
    Number("item_type", 0x00, 1),
    Handle("item_handle", 0x01),
};

// This structure has no count byte, so the count follows from its length: 5 bytes go to the header
// and the group name, and each item takes 3. A length of 11 gives (11 - 5) / 3 = 2 items, and an
// incomplete item at the end is dropped. The test keeps a length below 5 from turning into a huge
// count.
size_t GroupItemCount(const TRawStructure& s) {
  return s.Length() > 5 ? (s.Length() - 5) / 3 : 0;
}
// Has to match the divisor in GroupItemCount and the bytes in kGroupItem, a type byte and a
// two-byte handle.
size_t GroupItemLength(const TRawStructure&) {
  return 3;
}

constexpr Field kGroupAssociations[] = {
    String("group_name", 0x04),
    {.name = "items",
     .offset = 0x05,
     .width = 0,
     .kind = Kind::Records,
     .count = &GroupItemCount,
     .stride = &GroupItemLength,
     .items = kGroupItem},
};

}  // namespace

// Each structure type gets its table through a specialization of its own, so a new layout needs
// both an array above and an entry here.
template <>
std::span<const Field> LayoutOf<TBiosInformation>() {
  return kBios;
}

template <>
std::span<const Field> LayoutOf<TSystemInformation>() {
  return kSystem;
}

template <>
std::span<const Field> LayoutOf<TBaseBoardInformation>() {
  return kBaseBoard;
}

template <>
std::span<const Field> LayoutOf<TEnclosureInformation>() {
  return kEnclosure;
}

template <>
std::span<const Field> LayoutOf<TOEMStringsInformation>() {
  return kOemStrings;
}

template <>
std::span<const Field> LayoutOf<TSystemConfInformation>() {
  return kSystemConfigurationOptions;
}

template <>
std::span<const Field> LayoutOf<TBIOSLanguageInformation>() {
  return kBiosLanguage;
}

template <>
std::span<const Field> LayoutOf<TGroupAssociationsInformation>() {
  return kGroupAssociations;
}

}  // namespace brask::smbios::fields
