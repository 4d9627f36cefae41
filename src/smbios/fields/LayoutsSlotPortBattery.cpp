// Layouts of the port connector (type 8), system slot (9) and portable battery (22) structures.
#include <string_view>

#include "smbios/CodeTexts.h"
#include "smbios/StructuresSlotPortBattery.h"
#include "smbios/fields/FieldRules.h"
#include "smbios/fields/LayoutTexts.h"
#include "smbios/fields/Layouts.h"

namespace brask::smbios::fields {

namespace {

using decoders::CodeText;
using decoders::IsSortedTable;

// The code arrives as an argument because a port has two connectors, internal and external, and
// both fields use this function. The empty object serves only to call the getter. The cast loses
// nothing, since both fields are one byte wide.
std::string ConnectorType(const TRawStructure&, uint64_t value) {
  return TPortConnectorInformation{}.GetConnectorType(static_cast<uint8_t>(value));
}

// Only the connector types need a function that takes the code; the port type occurs once in the
// structure, so it is decoded from the structure object itself.
constexpr Field kPortConnector[] = {
    String("internal_reference_designator", 0x04),
    Coded("internal_connector_type", 0x05, 1, &ConnectorType),
    String("external_reference_designator", 0x06),
    Coded("external_connector_type", 0x07, 1, &ConnectorType),
    Coded("port_type", 0x08, 1,
          &Decoded<TPortConnectorInformation, &TPortConnectorInformation::PortTypeStr>),
};

// Indexed by bit number: 0x06 sets bits 1 and 2, so the slot provides both 5.0 and 3.3 volts.
constexpr std::string_view kSlotCharacteristics1[8] = {
    "Characteristics unknown",
    "Provides 5.0 volts",
    "Provides 3.3 volts",
    "Slot's opening is shared with another slot",
    "PC Card slot supports PC Card-16",
    "PC Card slot supports CardBus",
    "PC Card slot supports Zoom Video",
    "PC Card slot supports Modem Ring Resume",
};

// Numbering starts again at bit 0 for this second byte, so 0x02 here means hot-plug support, not
// 5.0 volts.
constexpr std::string_view kSlotCharacteristics2[8] = {
    "PCI slot supports Power Management Event (PME#) signal",
    "Slot supports hot-plug devices",
    "PCI slot supports SMBus signal",
    "PCIe slot supports bifurcation",
    "Slot supports async/surprise removal",
    "Flexbus slot, CXL 1.0 capable",
    "Flexbus slot, CXL 2.0 capable",
    "Flexbus slot, CXL 3.0 capable",
};

// Device number in bits 7..3, function number in bits 2..0.
constexpr Part kDeviceFunction[] = {
    {"device", 7, 3},
    {"function", 2, 0},
};

// Offsets count from the start of each group, not of the structure. The second group starts at
// 0x13 + 5 = 0x18, which puts its bus number at 0x1A. A device and function byte of 0xFA splits
// into device 31 and function 2.
constexpr Field kPeerGroup[] = {
    Number("segment_group_number", 0x00, 2),
    Number("bus_number", 0x02, 1),
    Packed("device_function_number", 0x03, 1, kDeviceFunction),
    Number("data_bus_width", 0x04, 1),
};

// Reads the same byte that the layout shows as peer_grouping_count.
size_t PeerGroups(const TRawStructure& s) {
  return s.Byte(0x12);
}
// Has to equal the bytes kPeerGroup covers, 2 + 1 + 1 + 1, and the factor in PeerGroupsSize; a
// change to one of them calls for a change to all.
size_t PeerGroupLength(const TRawStructure&) {
  return 5;
}
// Gives the distance by which the groups push back the fields behind them. Two groups take 10
// bytes, so slot_information moves from 0x13 to 0x1D; with no groups it stays at 0x13.
size_t PeerGroupsSize(const TRawStructure& s) {
  return 5 * size_t{s.Byte(0x12)};
}

constexpr CodeText kSlotHeights[] = {
    {0x00, "Not applicable"}, {0x01, "Other"},       {0x02, "Unknown"},
    {0x03, "Full height"},    {0x04, "Low-profile"},
};
static_assert(IsSortedTable(kSlotHeights));

// Offsets are fixed up to the group count at 0x12. The groups and slot_information both name 0x13,
// because the offsets of the last four fields are those of a slot without groups, and After adds
// the groups' real size. A field added behind the groups needs the same wrapper, or it would read
// group bytes whenever there are any.
constexpr Field kSystemSlot[] = {
    String("slot_designation", 0x04),
    Coded("slot_type", 0x05, 1,
          &Decoded<TSystemSlotInformation, &TSystemSlotInformation::GetSlotType>),
    Coded("slot_data_bus_width", 0x06, 1,
          &Decoded<TSystemSlotInformation, &TSystemSlotInformation::GetSlotDataBusWidth>),
    Coded("current_usage", 0x07, 1,
          &Decoded<TSystemSlotInformation, &TSystemSlotInformation::GetCurrentUsage>),
    Coded("slot_length", 0x08, 1,
          &Decoded<TSystemSlotInformation, &TSystemSlotInformation::GetSlotLength>),
    Number("slot_id", 0x09, 2),
    Flags("slot_characteristics_1", 0x0B, 1, kSlotCharacteristics1),
    Flags("slot_characteristics_2", 0x0C, 1, kSlotCharacteristics2),
    Number("segment_group_number", 0x0D, 2),
    Number("bus_number", 0x0F, 1),
    Packed("device_function_number", 0x10, 1, kDeviceFunction),
    Number("data_bus_width", 0x11, 1),
    Number("peer_grouping_count", 0x12, 1),
    {.name = "peer_groups",
     .offset = 0x13,
     .width = 0,
     .kind = Kind::Records,
     .count = &PeerGroups,
     .stride = &PeerGroupLength,
     .items = kPeerGroup},
    After(Number("slot_information", 0x13, 1), &PeerGroupsSize),
    After(Coded("slot_physical_width", 0x14, 1, &ByCode<&SlotDataBusWidthText>), &PeerGroupsSize),
    After(Number("slot_pitch", 0x15, 2), &PeerGroupsSize),
    After(Coded("slot_height", 0x17, 1, &FromTable<kSlotHeights>), &PeerGroupsSize),
};

// SMBIOS splits the capacity into a word at 0x0A and a multiplier byte at 0x15, so design_capacity
// goes through an accessor while the multiplier is also listed by itself. The manufacture date at
// 0x06 is a string, but the one at 0x12 is a date packed into two bytes and has its own kind.
constexpr Field kPortableBattery[] = {
    String("location", 0x04),
    String("manufacturer", 0x05),
    String("manufacture_date", 0x06),
    String("serial_number", 0x07),
    String("device_name", 0x08),
    Coded("device_chemistry", 0x09, 1,
          &Decoded<TBatteryInformation, &TBatteryInformation::GetDeviceChemistry>),
    Amount("design_capacity", 0x0A, 2,
           &Accessor<&TBatteryInformation::DesignCapacityMilliwattHours>),
    Number("design_voltage", 0x0C, 2),
    String("sbds_version_number", 0x0E),
    Number("maximum_error_in_battery_data", 0x0F, 1),
    Number("sbds_serial_number", 0x10, 2),
    Of(Kind::SbdsDate, "sbds_manufacture_date", 0x12, 2),
    String("sbds_device_chemistry", 0x14),
    Number("design_capacity_multiplier", 0x15, 1),
    Number("oem_specific", 0x16, 4),
};

}  // namespace

template <>
std::span<const Field> LayoutOf<TPortConnectorInformation>() {
  return kPortConnector;
}

// Returns a view of the static table, so callers may keep the span but cannot change the fields
// through it.
template <>
std::span<const Field> LayoutOf<TSystemSlotInformation>() {
  return kSystemSlot;
}

template <>
std::span<const Field> LayoutOf<TBatteryInformation>() {
  return kPortableBattery;
}

}  // namespace brask::smbios::fields
