/*
 * Reads the decoded objects of a reader and checks each answer against rules that must hold for
 * whatever table the reader was built from. ExerciseAllObjects is the way in: it first compares
 * the object lists with the table's own index, then hands the reader and the table's size to one
 * function per group of structures. Text copied from the table is bounded by that size, while text
 * from the decoders has a small fixed bound. Links between objects are worked out again from the
 * raw handles and compared with those the reader made. Nothing is kept between calls.
 */
#include "ExerciseObjects.h"

#include <climits>
#include <cstring>

#include "FuzzCheck.h"
#include "base/Error.h"

namespace brask::fuzz {

namespace {

// A decoder's text comes from its own tables: short, and never holding a zero byte.
void ExpectDecoded(const std::string& text) {
  // The bound does not depend on the table, so a decoder that returned a long piece of table data
  // would be noticed.
  FUZZ_CHECK(text.size() < 256);
  FUZZ_CHECK(std::memchr(text.data(), 0, text.size()) == nullptr);
}

// Checks one list of objects against the table's index: the presence flag, the number of entries,
// and then each object's place. The walk over the index and the walk over the list go in step, so
// an object that is missing, doubled or out of order shows up as a wrong position.
template <typename T>
void CheckArray(const smbios::TSmbiosReader& reader, const std::vector<T>& objects, bool present) {
  FUZZ_CHECK(present == !objects.empty());
  FUZZ_CHECK(objects.size() == static_cast<size_t>(reader.GetSMBiosTableEntries(T::kType)));
  // Minus one asks for the first structure of the type; each index found is then the starting
  // point for the next search.
  int32_t pos = -1;
  for (const T& object : objects) {
    pos = reader.GetSMBiosTableNextIndex(T::kType, pos);
    const smbios::TRawStructure& r = object.Raw();
    // A search that finds nothing gives a negative index, which as size_t becomes a huge number
    // and matches no real position.
    FUZZ_CHECK(!r.IsNull() && r.Position() == static_cast<size_t>(pos));
    FUZZ_CHECK(r.Type() == static_cast<uint8_t>(T::kType));
  }
}

// The pointer to member says which raw structure of T holds the handle, so one search serves
// caches and memory arrays alike. When handles repeat, the first object in table order wins. The
// result points into the caller's vector, so comparing it with a reader's link asks for the very
// same object, not for an equal one.
template <typename T>
const T* FirstWithHandle(const std::vector<T>& objects, smbios::TRawStructure T::*raw,
                         uint16_t handle) {
  for (const T& object : objects)
    if ((object.*raw).Handle() == handle) return &object;
  return nullptr;
}

// A processor's cache level: none when the structure is too short for the field or the field
// says FFFFh (no cache); otherwise the first cache with that handle, 0000h included.
const smbios::TCacheInformation* CacheOfLevel(const std::vector<smbios::TCacheInformation>& caches,
                                              const smbios::TRawStructure& processor,
                                              size_t offset) {
  if (!processor.Has(offset, 2) || processor.Word(offset) == 0xFFFF) return nullptr;
  return FirstWithHandle(caches, &smbios::TCacheInformation::RAWCacheInformation,
                         processor.Word(offset));
}

// The string-by-number accessors over every number a caller could pass.
template <typename Lookup>
void ExpectStringsByNumber(Lookup lookup, int32_t count, size_t tableSize) {
  // Numbers that no string can have, at the edges of int and of a byte: 256, for example, would
  // turn into 0 if it were cut to eight bits.
  for (int32_t n : {INT_MIN, -1, 0, 255, 256, INT_MAX}) ExpectString(lookup(n), tableSize);
  // Goes one past the declared count: with a count of 3 the numbers 1 to 4 are asked for. The
  // callers pass a count read from one byte, so the loop ends at 256 at the latest.
  for (int32_t n = 1; n <= count + 1; ++n) ExpectString(lookup(n), tableSize);
}

// Covers the BIOS, system, board, enclosure, string list, language and group structures. Text that
// the table holds goes to ExpectString, and names chosen by a code go to ExpectDecoded.
void ExerciseSystem(const smbios::TSmbiosReader& reader, size_t size) {
  const smbios::TBiosInformation* bios = reader.BiosInfo();
  const smbios::TSystemInformation* sys = reader.SysInfo();
  FUZZ_CHECK(bios != nullptr && sys != nullptr);
  const int32_t biosAt =
      reader.GetSMBiosTableNextIndex(smbios::TSMBiosTablesTypes::BIOSInformation, -1);
  // The BIOS and system objects exist even when the table has no such structure; their absence
  // shows only in a null raw structure. That must agree with the index, where a negative result
  // means none.
  FUZZ_CHECK(bios->RAWBiosInformation.IsNull() == (biosAt < 0));
  const int32_t sysAt =
      reader.GetSMBiosTableNextIndex(smbios::TSMBiosTablesTypes::SystemInformation, -1);
  FUZZ_CHECK(sys->RAWSystemInformation.IsNull() == (sysAt < 0));
  for (const auto& s : {bios->VendorStr(), bios->VersionStr(), bios->ReleaseDateStr(),
                        sys->ManufacturerStr(), sys->ProductNameStr(), sys->VersionStr(),
                        sys->SerialNumberStr(), sys->SKUNumberStr(), sys->FamilyStr()})
    ExpectString(s, size);

  for (const auto& b : reader.BaseBoardInfo()) {
    for (const auto& s : {b.ManufacturerStr(), b.ProductStr(), b.VersionStr(), b.SerialNumberStr(),
                          b.AssetTagStr(), b.LocationinChassisStr()})
      ExpectString(s, size);
    ExpectDecoded(b.BoardTypeStr());
  }
  for (const auto& e : reader.EnclosureInfo()) {
    for (const auto& s :
         {e.ManufacturerStr(), e.VersionStr(), e.SerialNumberStr(), e.AssetTagNumberStr()})
      ExpectString(s, size);
    for (const auto& s : {e.TypeStr(), e.BootUpStateStr(), e.PowerSupplyStateStr()})
      ExpectDecoded(s);
  }
  for (const auto& o : reader.OEMStringsInfo())
    ExpectStringsByNumber([&](int32_t n) { return o.GetOEMString(n); },
                          o.RAWOEMStringsInformation.Byte(0x04), size);
  for (const auto& c : reader.SystemConfInfo())
    ExpectStringsByNumber([&](int32_t n) { return c.GetConfString(n); },
                          c.RAWSystemConfInformation.Byte(0x04), size);
  for (const auto& l : reader.BIOSLanguageInfo()) {
    ExpectStringsByNumber([&](int32_t n) { return l.GetLanguageString(n); },
                          l.RAWBIOSLanguageInformation.Byte(0x04), size);
    ExpectString(l.GetCurrentLanguageStr(), size);
  }
  for (const auto& g : reader.GroupAssociationsInformation()) ExpectString(g.GetGroupName(), size);
}

// Checks the caches first, then the processors that point at them. The same cache list serves
// both, since the links are compared by address.
void ExerciseProcessors(const smbios::TSmbiosReader& reader, size_t size) {
  const auto& caches = reader.CacheInfo();
  for (const auto& c : caches) {
    ExpectString(c.SocketDesignationStr(), size);
    ExpectDecoded(c.AssociativityStr());
    // The report indexes its text tables with these, so they must stay inside them.
    FUZZ_CHECK(c.GetErrorCorrectionType() < smbios::ErrorCorrectionTypeStr.size());
    FUZZ_CHECK(c.GetSystemCacheType() < smbios::SystemCacheTypeStr.size());
    // Each bit stands for one entry of the name table, so no bit may lie beyond its end: with 7
    // names, say, the value must stay below 80h.
    FUZZ_CHECK(c.GetSupportedSRAMType().Bits() < (1u << smbios::CacheSRAMTypeNames.size()));
    FUZZ_CHECK(c.GetCurrentSRAMType().Bits() < (1u << smbios::CacheSRAMTypeNames.size()));
    // The largest size either field can hold: 7FFFFFFFh units of 64 KB.
    constexpr uint64_t kLargestCacheKB = uint64_t{0x7FFFFFFF} * 64;
    // The limit is 137438953408 KB, more than 32 bits can hold, so both the constant and the sizes
    // need 64-bit arithmetic.
    FUZZ_CHECK(c.GetMaximumCacheSize() <= kLargestCacheKB);
    FUZZ_CHECK(c.GetInstalledCacheSize() <= kLargestCacheKB);
  }
  for (const auto& p : reader.ProcessorInfo()) {
    const auto& raw = p.RAWProcessorInformation;
    // The three handles are WORDs lying one after another, so a structure may end between them and
    // have an L1 link but no L3.
    FUZZ_CHECK(p.L1Chache == CacheOfLevel(caches, raw, 0x1A));
    FUZZ_CHECK(p.L2Chache == CacheOfLevel(caches, raw, 0x1C));
    FUZZ_CHECK(p.L3Chache == CacheOfLevel(caches, raw, 0x1E));
    for (const auto& s :
         {p.ProcessorManufacturerStr(), p.SocketDesignationStr(), p.ProcessorVersionStr(),
          p.SerialNumberStr(), p.AssetTagStr(), p.PartNumberStr()})
      ExpectString(s, size);
  }
}

// Checks each memory device together with its link to an array, then the arrays, controllers and
// modules by themselves.
void ExerciseMemory(const smbios::TSmbiosReader& reader, size_t size) {
  const auto& arrays = reader.PhysicalMemoryArrayInfo();
  for (const auto& d : reader.MemoryDeviceInfo()) {
    // A device's array handle 0000h links nothing.
    const uint16_t arrayHandle = d.RAWMemoryDeviceInfo.Word(0x04);
    // This differs from the cache links above, where handle 0000h is searched for like any other.
    // An array handle that matches nothing gives null on both sides.
    FUZZ_CHECK(
        d.PhysicalMemoryArray ==
        (arrayHandle == 0
             ? nullptr
             : FirstWithHandle(
                   arrays,
                   &smbios::TPhysicalMemoryArrayInformation::RAWPhysicalMemoryArrayInformation,
                   arrayHandle)));
    for (const auto& s : {d.GetDeviceLocatorStr(), d.GetBankLocatorStr(), d.ManufacturerStr(),
                          d.SerialNumberStr(), d.AssetTagStr(), d.PartNumberStr()})
      ExpectString(s, size);
    ExpectDecoded(d.GetFormFactor());
    ExpectDecoded(d.GetMemoryTypeStr());
    // The megabytes are the bytes', and no size exceeds Extended Size's 31 bits of megabytes.
    const auto bytes = d.SizeBytes();
    // Shifting by 20 divides by 1048576 and drops the rest: 8589934592 bytes give 8192, while
    // 524288 bytes give 0. A device with no known size must give 0 as well.
    FUZZ_CHECK(d.GetSize() == bytes.value_or(0) >> 20);
    FUZZ_CHECK(bytes.value_or(0) <= uint64_t{0x7FFFFFFF} << 20);
  }
  for (const auto& a : arrays)
    for (const auto& s : {a.GetLocationStr(), a.GetUseStr(), a.GetErrorCorrectionStr()})
      ExpectDecoded(s);
  for (const auto& c : reader.MemoryControllerInfo())
    for (const auto& s : {c.GetErrorDetectingMethodDescr(), c.GetSupportedInterleaveDescr(),
                          c.GetCurrentInterleaveDescr()})
      ExpectDecoded(s);
  for (const auto& m : reader.MemoryModuleInfo()) ExpectString(m.GetSocketDesignationDescr(), size);
}

void ExerciseSlotsPortsBatteries(const smbios::TSmbiosReader& reader, size_t size) {
  for (const auto& s : reader.SystemSlotInfo()) {
    ExpectString(s.SlotDesignationStr(), size);
    for (const auto& t :
         {s.GetSlotType(), s.GetSlotDataBusWidth(), s.GetCurrentUsage(), s.GetSlotLength()})
      ExpectDecoded(t);
  }
  for (const auto& p : reader.PortConnectorInfo()) {
    ExpectString(p.InternalReferenceDesignatorStr(), size);
    ExpectString(p.ExternalReferenceDesignatorStr(), size);
    const auto& raw = p.RAWPortConnectorInformation;
    // Besides the two codes in the structure, FFh is tried for every port, so the top of the code
    // range is tested whatever the table holds.
    for (uint8_t code : {raw.Byte(0x05), raw.Byte(0x07), uint8_t{0xFF}})
      ExpectDecoded(p.GetConnectorType(code));
    ExpectDecoded(p.PortTypeStr());
  }
  for (const auto& b : reader.BatteryInformation()) {
    for (const auto& s : {b.GetLocationStr(), b.GetManufacturerStr(), b.GetManufacturerDateStr(),
                          b.GetSerialNumberStr(), b.GetDeviceNameStr(), b.GetSBDSVersionNumberStr(),
                          b.GetSBDSDeviceChemistryStr()})
      ExpectString(s, size);
    ExpectDecoded(b.GetDeviceChemistry());
    // The packed date either decodes to a real day or fails with the one known error.
    try {
      const smbios::TDateValue date = b.GetSBDSManufacturerDate();
      // The packed year is seven bits counted from 1980, so 2107 is the last one possible.
      FUZZ_CHECK(date.Year >= 1980 && date.Year <= 1980 + 127);
      FUZZ_CHECK(date.Month >= 1 && date.Month <= 12 && date.Day >= 1 && date.Day <= 31);
    } catch (const base::Error& e) {
      // The packed month has room for 0 and for 13 to 15, which no date has, so an error is a
      // proper outcome here. It must be this one, though: another message fails the check, and an
      // exception of another type is not caught here.
      FUZZ_CHECK(std::string_view(e.what()) == "Invalid argument to date encode");
    }
  }
}

// The probes and cooling devices share one pattern: a description from the table, then two names
// picked by codes. Enabled has no rule to check and is called only so that it runs.
void ExerciseDevices(const smbios::TSmbiosReader& reader, size_t size) {
  for (const auto& d : reader.OnBoardSystemInfo()) {
    ExpectString(d.GetDescription(), size);
    ExpectDecoded(d.GetTypeDescription());
    (void)d.Enabled();
  }
  for (const auto& d : reader.BuiltInPointingDeviceInformation()) {
    ExpectDecoded(d.GetType());
    ExpectDecoded(d.GetInterface());
  }
  for (const auto& d : reader.VoltageProbeInformation()) {
    ExpectString(d.GetDescriptionStr(), size);
    ExpectDecoded(d.GetLocation());
    ExpectDecoded(d.GetStatus());
  }
  for (const auto& d : reader.CoolingDeviceInformation()) {
    ExpectString(d.GetDescriptionStr(), size);
    ExpectDecoded(d.GetDeviceType());
    ExpectDecoded(d.GetStatus());
  }
  for (const auto& d : reader.TemperatureProbeInformation()) {
    ExpectString(d.GetDescriptionStr(), size);
    ExpectDecoded(d.GetLocation());
    ExpectDecoded(d.GetStatus());
  }
  for (const auto& d : reader.ElectricalCurrentProbeInformation()) {
    ExpectString(d.GetDescriptionStr(), size);
    ExpectDecoded(d.GetLocation());
    ExpectDecoded(d.GetStatus());
  }
}

}  // namespace

// A string copied from the table cannot be longer than the whole table, and since a zero byte ends
// each string there, none may be left inside. The search is given the length, so it also sees
// zeros that a C string function would stop at.
void ExpectString(const std::string& text, size_t tableSize) {
  FUZZ_CHECK(text.size() <= tableSize);
  FUZZ_CHECK(std::memchr(text.data(), 0, text.size()) == nullptr);
}

void ExerciseAllObjects(const smbios::TSmbiosReader& reader) {
  const smbios::TSmbiosReader& r = reader;
// BRASK_EVERY_STRUCTURE supplies the names of the list and of the presence test for each structure
// class. Class is not needed here, because CheckArray takes its type from the list.
#define BRASK_CHECK_ARRAY(Class, Objects, Has) CheckArray(r, r.Objects(), r.Has());
  BRASK_EVERY_STRUCTURE(BRASK_CHECK_ARRAY)
#undef BRASK_CHECK_ARRAY

  const size_t size = reader.RawData().SMBIOSTableData.size();
  // The groups come after the lists were compared with the index, so a wrong list is reported as
  // such before its contents are read.
  ExerciseSystem(reader, size);
  ExerciseProcessors(reader, size);
  ExerciseMemory(reader, size);
  ExerciseSlotsPortsBatteries(reader, size);
  ExerciseDevices(reader, size);
}

}  // namespace brask::fuzz
