// Layouts of the memory controller (type 5), memory module (6), physical memory array (16),
// memory device (17) and the two mapped address structures (19, 20).
#include <string_view>

#include "smbios/StructuresMemory.h"
#include "smbios/fields/FieldRules.h"
#include "smbios/fields/LayoutTexts.h"
#include "smbios/fields/Layouts.h"

namespace brask::smbios::fields {

namespace {

using decoders::CodeText;
using decoders::IsSortedTable;

// The index is the bit number, so a name's place is its meaning: 18h gives the names at 3 and 4,
// single-bit and double-bit correcting. The array has 8 entries but 6 names; the rest are empty
// views, which mark bits 6 and 7 as reserved.
constexpr std::string_view kErrorCorrectingCapabilities[8] = {
    "Other",
    "Unknown",
    "None",
    "Single-Bit Error Correcting",
    "Double-Bit Error Correcting",
    "Error Scrubbing",
};

constexpr std::string_view kSupportedSpeeds[16] = {
    "Other", "Unknown", "70ns", "60ns", "50ns",
};

// Bit names of a controller's supported memory types and a module's current memory type (a bit
// set, unlike the memory device's one code).
constexpr std::string_view kMemoryTypeBits[16] = {
    "Other", "Unknown", "Standard", "Fast Page Mode", "EDO",   "Parity",
    "ECC",   "SIMM",    "DIMM",     "Burst EDO",      "SDRAM",
};

// These are bits, not one choice: 03h names both 5V and 3.3V.
constexpr std::string_view kModuleVoltages[8] = {
    "5V",
    "3.3V",
    "2.9V",
};

// AssociatedSlotHandlesSize must use the same count byte, or the field after the list would be
// read from the wrong place.
size_t AssociatedSlots(const TRawStructure& s) {
  return s.Byte(0x0E);
}
// Two bytes per handle: with 4 slots the list fills 0Fh to 16h, and the field behind it moves by 8
// to 17h.
size_t AssociatedSlotHandlesSize(const TRawStructure& s) {
  return 2 * size_t{s.Byte(0x0E)};
}

// The last two rows both say 0Fh: the handle list starts there, and
// enabled_error_correcting_capabilities lies there only when the list is empty, since After adds
// the size of the list. The other rows have fixed offsets.
constexpr Field kMemoryController[] = {
    Coded("error_detecting_method", 0x04, 1,
          &Decoded<TMemoryControllerInformation,
                   &TMemoryControllerInformation::GetErrorDetectingMethodDescr>),
    Flags("error_correcting_capability", 0x05, 1, kErrorCorrectingCapabilities),
    Coded("supported_interleave", 0x06, 1,
          &Decoded<TMemoryControllerInformation,
                   &TMemoryControllerInformation::GetSupportedInterleaveDescr>),
    Coded("current_interleave", 0x07, 1,
          &Decoded<TMemoryControllerInformation,
                   &TMemoryControllerInformation::GetCurrentInterleaveDescr>),
    Amount("maximum_memory_module_size", 0x08, 1,
           &Accessor<&TMemoryControllerInformation::MaximumMemoryModuleSizeBytes>),
    Flags("supported_speeds", 0x09, 2, kSupportedSpeeds),
    Flags("supported_memory_types", 0x0B, 2, kMemoryTypeBits),
    Flags("memory_module_voltage", 0x0D, 1, kModuleVoltages),
    Number("number_of_associated_memory_slots", 0x0E, 1),
    {.name = "memory_module_configuration_handles",
     .offset = 0x0F,
     .width = 2,
     .kind = Kind::HandleList,
     .count = &AssociatedSlots},
    After(Flags("enabled_error_correcting_capabilities", 0x0F, 1, kErrorCorrectingCapabilities),
          &AssociatedSlotHandlesSize),
};

constexpr std::string_view kModuleErrorStatus[8] = {
    "Uncorrectable errors received",
    "Correctable errors received",
    "Error status obtained from the event log",
};

constexpr Field kMemoryModule[] = {
    String("socket_designation", 0x04),
    Number("bank_connections", 0x05, 1),
    Number("current_speed", 0x06, 1),
    Flags("current_memory_type", 0x07, 2, kMemoryTypeBits),
    Amount("installed_size", 0x09, 1, &Accessor<&TMemoryModuleInformation::InstalledSizeBytes>),
    Amount("enabled_size", 0x0A, 1, &Accessor<&TMemoryModuleInformation::EnabledSizeBytes>),
    Flags("error_status", 0x0B, 1, kModuleErrorStatus),
};

// maximum_capacity comes from an accessor, whereas extended_maximum_capacity is the stored QWORD.
// That one fills 0Fh to 16h, so in a structure with a Length of 0Fh it is absent, not 0.
constexpr Field kPhysicalMemoryArray[] = {
    Coded("location", 0x04, 1,
          &Decoded<TPhysicalMemoryArrayInformation,
                   &TPhysicalMemoryArrayInformation::GetLocationStr>),
    Coded("use", 0x05, 1,
          &Decoded<TPhysicalMemoryArrayInformation, &TPhysicalMemoryArrayInformation::GetUseStr>),
    Coded("memory_error_correction", 0x06, 1,
          &Decoded<TPhysicalMemoryArrayInformation,
                   &TPhysicalMemoryArrayInformation::GetErrorCorrectionStr>),
    Amount("maximum_capacity", 0x07, 4,
           &Accessor<&TPhysicalMemoryArrayInformation::MaximumCapacityBytes>),
    Handle("memory_error_information_handle", 0x0B),
    Number("number_of_memory_devices", 0x0D, 2),
    Number("extended_maximum_capacity", 0x0F, 8),
};

// Bit 0 is reserved, and its empty entry must stay: without it every later name would move down by
// one bit. 2080h has bits 7 and 13 set and gives "Synchronous" and "Registered (Buffered)".
constexpr std::string_view kTypeDetails[16] = {
    "",
    "Other",
    "Unknown",
    "Fast-paged",
    "Static column",
    "Pseudo-static",
    "RAMBUS",
    "Synchronous",
    "CMOS",
    "EDO",
    "Window DRAM",
    "Cache DRAM",
    "Non-volatile",
    "Registered (Buffered)",
    "Unbuffered (Unregistered)",
    "LRDIMM",
};

// Only the low four bits are described: a byte of 12h gives rank 2, and its upper half is not
// shown.
constexpr Part kMemoryDeviceAttributes[] = {
    {"rank", 3, 0},
};

// Code 00h has no row and reads "Unknown" through FromTable, as do codes from 08h on. The blank
// after each hexadecimal escape matters, since such an escape takes in all hex digits that follow
// it. The two escaped bytes are not valid UTF-8, so output in UTF-8 has to convert the text first.
constexpr CodeText kMemoryTechnologies[] = {
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "DRAM"},
    {0x04, "NVDIMM-N"},
    {0x05, "NVDIMM-F"},
    {0x06, "NVDIMM-P"},
    {0x07, "Intel\xAE Optane\x99 persistent memory"},  // code page 1250: "®" AEh, "™" 99h
};
static_assert(IsSortedTable(kMemoryTechnologies));

// Bit 0 is reserved as in kTypeDetails; 0018h gives "Volatile memory" and "Byte-accessible
// persistent memory".
constexpr std::string_view kOperatingModes[16] = {
    "",
    "Other",
    "Unknown",
    "Volatile memory",
    "Byte-accessible persistent memory",
    "Block-accessible persistent memory",
};

// A structure may end before the later rows: a Length of 28h ends after configured_voltage, so
// everything from memory_technology on is absent. Number rows give the stored value as is, so
// FFFFh in total_width stays 65535, while the QwordSize rows turn all bits set into none. The
// offset given to QwordSize must equal the row's own, because the rule reads by its template
// argument.
constexpr Field kMemoryDevice[] = {
    Handle("physical_memory_array_handle", 0x04),
    Handle("memory_error_information_handle", 0x06),
    Number("total_width", 0x08, 2),
    Number("data_width", 0x0A, 2),
    Amount("size", 0x0C, 2, &Accessor<&TMemoryDeviceInformation::SizeBytes>),
    Coded("form_factor", 0x0E, 1,
          &Decoded<TMemoryDeviceInformation, &TMemoryDeviceInformation::GetFormFactor>),
    Number("device_set", 0x0F, 1),
    String("device_locator", 0x10),
    String("bank_locator", 0x11),
    Coded("memory_type", 0x12, 1,
          &Decoded<TMemoryDeviceInformation, &TMemoryDeviceInformation::GetMemoryTypeStr>),
    Flags("type_detail", 0x13, 2, kTypeDetails),
    Amount("speed", 0x15, 2, &Accessor<&TMemoryDeviceInformation::Speed>),
    String("manufacturer", 0x17),
    String("serial_number", 0x18),
    String("asset_tag", 0x19),
    String("part_number", 0x1A),
    Packed("attributes", 0x1B, 1, kMemoryDeviceAttributes),
    Amount("extended_size", 0x1C, 4, &Accessor<&TMemoryDeviceInformation::ExtendedSizeBytes>),
    Amount("configured_memory_speed", 0x20, 2,
           &Accessor<&TMemoryDeviceInformation::ConfiguredMemorySpeed>),
    Number("minimum_voltage", 0x22, 2),
    Number("maximum_voltage", 0x24, 2),
    Number("configured_voltage", 0x26, 2),
    Coded("memory_technology", 0x28, 1, &FromTable<kMemoryTechnologies>),
    Flags("memory_operating_mode_capability", 0x29, 2, kOperatingModes),
    String("firmware_version", 0x2B),
    Number("module_manufacturer_id", 0x2C, 2),
    Number("module_product_id", 0x2E, 2),
    Number("memory_subsystem_controller_manufacturer_id", 0x30, 2),
    Number("memory_subsystem_controller_product_id", 0x32, 2),
    Amount("non_volatile_size", 0x34, 8, &QwordSize<0x34>),
    Amount("volatile_size", 0x3C, 8, &QwordSize<0x3C>),
    Amount("cache_size", 0x44, 8, &QwordSize<0x44>),
    Amount("logical_size", 0x4C, 8, &QwordSize<0x4C>),
    Number("extended_speed", 0x54, 4),
    Number("extended_configured_memory_speed", 0x58, 4),
    Number("pmic0_manufacturer_id", 0x5C, 2),
    Number("pmic0_revision_number", 0x5E, 2),
    Number("rcd_manufacturer_id", 0x60, 2),
    Number("rcd_revision_number", 0x62, 2),
};

// The DWORD addresses come from accessors and the QWORD ones go out as stored. Both pairs are
// listed side by side; no row here picks one over the other.
constexpr Field kMemoryArrayMappedAddress[] = {
    Amount("starting_address", 0x04, 4,
           &Accessor<&TMemoryArrayMappedAddressInformation::StartingAddress>),
    Amount("ending_address", 0x08, 4,
           &Accessor<&TMemoryArrayMappedAddressInformation::EndingAddress>),
    Handle("memory_array_handle", 0x0C),
    Number("partition_width", 0x0E, 1),
    Number("extended_starting_address", 0x0F, 8),
    Number("extended_ending_address", 0x17, 8),
};

// The extra handle at 0Eh pushes the rest back, so the extended addresses lie at 13h and 1Bh, not
// at 0Fh and 17h as in kMemoryArrayMappedAddress.
constexpr Field kMemoryDeviceMappedAddress[] = {
    Amount("starting_address", 0x04, 4,
           &Accessor<&TMemoryDeviceMappedAddressInformation::StartingAddress>),
    Amount("ending_address", 0x08, 4,
           &Accessor<&TMemoryDeviceMappedAddressInformation::EndingAddress>),
    Handle("memory_device_handle", 0x0C),
    Handle("memory_array_mapped_address_handle", 0x0E),
    Number("partition_row_position", 0x10, 1),
    Number("interleave_position", 0x11, 1),
    Number("interleaved_data_depth", 0x12, 1),
    Number("extended_starting_address", 0x13, 8),
    Number("extended_ending_address", 0x1B, 8),
};

}  // namespace

// The tables stay private to the unnamed namespace; the specialisations stand outside it because
// FieldsOf reaches them from another source file.
template <>
std::span<const Field> LayoutOf<TMemoryControllerInformation>() {
  return kMemoryController;
}

template <>
std::span<const Field> LayoutOf<TMemoryModuleInformation>() {
  return kMemoryModule;
}

template <>
std::span<const Field> LayoutOf<TPhysicalMemoryArrayInformation>() {
  return kPhysicalMemoryArray;
}

// The span takes its size from the array, so a row added to kMemoryDevice needs no count changed.
template <>
std::span<const Field> LayoutOf<TMemoryDeviceInformation>() {
  return kMemoryDevice;
}

template <>
std::span<const Field> LayoutOf<TMemoryArrayMappedAddressInformation>() {
  return kMemoryArrayMappedAddress;
}

template <>
std::span<const Field> LayoutOf<TMemoryDeviceMappedAddressInformation>() {
  return kMemoryDeviceMappedAddress;
}

}  // namespace brask::smbios::fields
