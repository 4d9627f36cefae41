// Layouts of the processor (type 4) and cache (type 7) structures.
#include <string_view>

#include "smbios/CacheTypes.h"
#include "smbios/StructuresProcessor.h"
#include "smbios/fields/FieldRules.h"
#include "smbios/fields/LayoutTexts.h"
#include "smbios/fields/Layouts.h"

namespace brask::smbios::fields {

namespace {

using decoders::CodeText;
using decoders::IsSortedTable;

// Second template argument of Accessor for the four cache sizes, which turns a count of kilobytes
// into bytes: 512 becomes 512 * 1024 = 524288. The core and thread counts use Accessor without it.
constexpr uint64_t kKB = 1024;

// Processor Family and Processor Family 2 decide the family together; both show its text.
constexpr auto kFamilyText =
    &Decoded<TProcessorInformation, &TProcessorInformation::ProcessorFamilyStr>;

// Has a row for each of the eight values that bits 2..0 can hold, so no status code is left
// without a text.
constexpr CodeText kCpuStatuses[] = {
    {0x00, "Unknown"},
    {0x01, "CPU Enabled"},
    {0x02, "CPU Disabled by User through BIOS Setup"},
    {0x03, "CPU Disabled by BIOS (POST Error)"},
    {0x04, "CPU is Idle, waiting to be enabled"},
    {0x05, "Reserved"},
    {0x06, "Reserved"},
    {0x07, "Other"},
};
// Stops the build when the codes are out of order, so a new row has to go in at its code's place.
static_assert(IsSortedTable(kCpuStatuses));

// Each part names its highest and lowest bit. A status byte of 0x41 has bit 6 set, so the socket
// is populated, and 1 in bits 2..0, which reads "CPU Enabled". Bits 7 and 5..3 belong to no part.
constexpr Part kProcessorStatus[] = {
    {"cpu_socket_populated", 6, 6, Part::As::Flag},
    {"cpu_status", 2, 0, Part::As::Text, &FromTable<kCpuStatuses>},
};

// The position in the array is the bit number, so 0x000C names bits 2 and 3, "64-bit Capable" and
// "Multi-Core". A text inserted in the middle would rename each bit after it. The six entries past
// the last text are left empty.
constexpr std::string_view kProcessorCharacteristics[16] = {
    "",
    "Unknown",
    "64-bit Capable",
    "Multi-Core",
    "Hardware Thread",
    "Execute Protection",
    "Enhanced Virtualization",
    "Power/Performance Control",
    "128-bit Capable",
    "Arm64 SoC ID",
};

// Offsets count from the start of the structure, header included, which is why the first field is
// at 0x04. The three handles are the words that LinkCaches reads to join a processor to its
// caches. Core and thread counts appear twice: SMBIOS has byte-wide ones at 0x23..0x25, read here
// through accessors, and word-wide ones from 0x2A on, shown as plain numbers.
constexpr Field kProcessor[] = {
    String("socket_designation", 0x04),
    Coded("processor_type", 0x05, 1,
          &Decoded<TProcessorInformation, &TProcessorInformation::ProcessorTypeStr>),
    Coded("processor_family", 0x06, 1, kFamilyText),
    String("processor_manufacturer", 0x07),
    Of(Kind::HexBytes, "processor_id", 0x08, 8),
    String("processor_version", 0x10),
    Of(Kind::Volts, "voltage", 0x11, 1),
    Number("external_clock", 0x12, 2),
    Number("max_speed", 0x14, 2),
    Number("current_speed", 0x16, 2),
    Packed("status", 0x18, 1, kProcessorStatus),
    Coded("processor_upgrade", 0x19, 1,
          &Decoded<TProcessorInformation, &TProcessorInformation::ProcessorUpgradeStr>),
    Handle("l1_cache_handle", 0x1A),
    Handle("l2_cache_handle", 0x1C),
    Handle("l3_cache_handle", 0x1E),
    String("serial_number", 0x20),
    String("asset_tag", 0x21),
    String("part_number", 0x22),
    Amount("core_count", 0x23, 1, &Accessor<&TProcessorInformation::CoreCount>),
    Amount("core_enabled", 0x24, 1, &Accessor<&TProcessorInformation::CoreEnabled>),
    Amount("thread_count", 0x25, 1, &Accessor<&TProcessorInformation::ThreadCount>),
    Flags("processor_characteristics", 0x26, 2, kProcessorCharacteristics),
    Coded("processor_family_2", 0x28, 2, kFamilyText),
    Number("core_count_2", 0x2A, 2),
    Number("core_enabled_2", 0x2C, 2),
    Number("thread_count_2", 0x2E, 2),
    Number("thread_enabled", 0x30, 2),
};

constexpr CodeText kOperationalModes[] = {
    {0x00, "Write Through"},
    {0x01, "Write Back"},
    {0x02, "Varies with Memory Address"},
    {0x03, "Unknown"},
};
static_assert(IsSortedTable(kOperationalModes));

constexpr CodeText kCacheLocations[] = {
    {0x00, "Internal"},
    {0x01, "External"},
    {0x02, "Reserved"},
    {0x03, "Unknown"},
};
static_assert(IsSortedTable(kCacheLocations));

// For 0x0180, bits 9..8 hold 1 ("Write Back"), bit 7 says enabled, bits 6..5 hold 0 ("Internal")
// and bit 3 says not socketed. Bits 2..0 store the level less one, so 0 stands for level 1; the
// trailing 1 in that part makes up the difference.
constexpr Part kCacheConfiguration[] = {
    {"operational_mode", 9, 8, Part::As::Text, &FromTable<kOperationalModes>},
    {"enabled", 7, 7, Part::As::Flag},
    {"location", 6, 5, Part::As::Text, &FromTable<kCacheLocations>},
    {"socketed", 3, 3, Part::As::Flag},
    {"cache_level", 2, 0, Part::As::Number, nullptr, 1},
};

// The SRAM type sets by the names the report prints (bits 7..15 are reserved).
constexpr std::span<const std::string_view> kSramTypes = CacheSRAMTypeNames;

// Ignores the value it is handed and works from the structure: a temporary cache object takes the
// raw structure, and its getter picks the text.
std::string ErrorCorrectionType(const TRawStructure& s, uint64_t) {
  TCacheInformation cache{};
  cache.Raw() = s;
  const std::u16string_view text = ErrorCorrectionTypeStr[cache.GetErrorCorrectionType()];
  // Copies each UTF-16 unit into one char, which holds only for ASCII; a text with other
  // characters would need a real conversion.
  return std::string(text.begin(), text.end());  // ASCII
}

std::string SystemCacheType(const TRawStructure& s, uint64_t) {
  TCacheInformation cache{};
  cache.Raw() = s;
  const std::u16string_view text = SystemCacheTypeStr[cache.GetSystemCacheType()];
  return std::string(text.begin(), text.end());  // ASCII
}

// The sizes go through accessors because SMBIOS packs a unit flag into them, so the stored number
// alone is not a size. Both SRAM fields share one list of names, since their bits have the same
// meaning.
constexpr Field kCache[] = {
    String("socket_designation", 0x04),
    Packed("cache_configuration", 0x05, 2, kCacheConfiguration),
    Amount("maximum_cache_size", 0x07, 2, &Accessor<&TCacheInformation::GetMaximumCacheSize, kKB>),
    Amount("installed_size", 0x09, 2, &Accessor<&TCacheInformation::GetInstalledCacheSize, kKB>),
    Flags("supported_sram_type", 0x0B, 2, kSramTypes),
    Flags("current_sram_type", 0x0D, 2, kSramTypes),
    Number("cache_speed", 0x0F, 1),
    Coded("error_correction_type", 0x10, 1, &ErrorCorrectionType),
    Coded("system_cache_type", 0x11, 1, &SystemCacheType),
    Coded("associativity", 0x12, 1,
          &Decoded<TCacheInformation, &TCacheInformation::AssociativityStr>),
    Amount("maximum_cache_size_2", 0x13, 4, &Accessor<&TCacheInformation::MaximumCacheSize2, kKB>),
    Amount("installed_cache_size_2", 0x17, 4,
           &Accessor<&TCacheInformation::InstalledCacheSize2, kKB>),
};

}  // namespace

// The arrays are local to this file, and these specializations are how other code reaches them.
// The span refers to an array with static storage, so it stays valid for the whole run and nothing
// is copied.
template <>
std::span<const Field> LayoutOf<TProcessorInformation>() {
  return kProcessor;
}

template <>
std::span<const Field> LayoutOf<TCacheInformation>() {
  return kCache;
}

}  // namespace brask::smbios::fields
