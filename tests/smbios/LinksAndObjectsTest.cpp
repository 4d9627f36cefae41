// The objects the reader makes and the processor -> cache and device -> array links.
#include <gtest/gtest.h>

#include "smbios/uSmbiosReader.h"
#include "support/TableBuilder.h"

namespace brask::smbios {
namespace {

using test::Structure;
using test::TableBuilder;

Structure Cache(uint16_t handle) {
  return Structure(7, 0x13, handle);
}
Structure Processor(uint16_t l1, uint16_t l2, uint16_t l3, uint8_t length = 0x30) {
  return Structure(4, length, 0x0400).Word(0x1A, l1).Word(0x1C, l2).Word(0x1E, l3);
}

TEST(Links, ProcessorCachesByHandle) {
  TableBuilder t;
  t.Add(Cache(0x0700)).Add(Cache(0x0701)).Add(Cache(0x0701)).Add(Cache(0xFFFF));
  t.Add(Processor(0, 0x0700, 0x0701));       // L1 0: no cache carries handle 0
  t.Add(Processor(0x0999, 0x0700, 0xFFFF));  // unknown handle; FFFF means no cache, always
  // A 2.0 processor (Length 1Ah): the handle bytes follow in the table but are not its fields.
  t.Add(Processor(0x0700, 0x0700, 0x0700, 0x1A));
  t.End();
  TSmbiosReader r(t.Data(2, 7));
  const auto& caches = r.CacheInfo();
  const auto& cpus = r.ProcessorInfo();
  ASSERT_EQ(caches.size(), 4u);
  ASSERT_EQ(cpus.size(), 3u);

  EXPECT_EQ(cpus[0].L1Chache, nullptr);
  EXPECT_EQ(cpus[0].L2Chache, &caches[0]);
  EXPECT_EQ(cpus[0].L3Chache, &caches[1]);  // two caches share 0701h: the first one wins
  EXPECT_EQ(cpus[1].L1Chache, nullptr);
  EXPECT_EQ(cpus[1].L2Chache, cpus[0].L2Chache);  // shared L2: one object
  EXPECT_EQ(cpus[1].L3Chache, nullptr);           // even though a (broken) cache carries FFFFh
  EXPECT_EQ(cpus[2].L1Chache, nullptr);
  EXPECT_EQ(cpus[2].L2Chache, nullptr);
  EXPECT_EQ(cpus[2].L3Chache, nullptr);
}

TEST(Links, HandleZeroIsACacheLikeAnyOther) {
  // 0000h is a handle like any other (the BIOS structure's, often, but not always); only FFFFh
  // says that a level has no cache.
  TableBuilder t;
  t.Add(Cache(0x0000)).Add(Cache(0x0701)).Add(Cache(0xFFFF));
  t.Add(Processor(0x0000, 0x0701, 0xFFFF));
  t.Add(Processor(0x0701, 0x0000, 0x0000));
  // A 2.0 processor (Length 1Ah) has no cache handle fields: their absence is not handle 0.
  t.Add(Processor(0x0000, 0x0000, 0x0000, 0x1A));
  t.End();
  TSmbiosReader r(t.Data(2, 7));
  const auto& caches = r.CacheInfo();
  const auto& cpus = r.ProcessorInfo();
  ASSERT_EQ(caches.size(), 3u);
  ASSERT_EQ(cpus.size(), 3u);
  EXPECT_EQ(cpus[0].L1Chache, &caches[0]);
  EXPECT_EQ(cpus[0].L2Chache, &caches[1]);
  EXPECT_EQ(cpus[0].L3Chache, nullptr);
  EXPECT_EQ(cpus[1].L1Chache, &caches[1]);
  EXPECT_EQ(cpus[1].L2Chache, &caches[0]);
  EXPECT_EQ(cpus[1].L3Chache, &caches[0]);
  EXPECT_EQ(cpus[2].L1Chache, nullptr);
  EXPECT_EQ(cpus[2].L2Chache, nullptr);
  EXPECT_EQ(cpus[2].L3Chache, nullptr);
}

TEST(Links, FfffLinksNothingWhenNoCacheCarriesIt) {
  TableBuilder t;
  t.Add(Cache(0x0700)).Add(Processor(0xFFFF, 0xFFFF, 0xFFFF)).End();
  TSmbiosReader r(t.Data());
  EXPECT_EQ(r.ProcessorInfo()[0].L1Chache, nullptr);
  EXPECT_EQ(r.ProcessorInfo()[0].L3Chache, nullptr);
}

TEST(Links, MemoryDeviceToItsArray) {
  TableBuilder t;
  t.Add(Structure(16, 0x17, 0x1000).Word(0x0D, 4));
  t.Add(Structure(16, 0x17, 0x1001).Word(0x0D, 2));
  t.Add(Structure(17, 0x28, 0x1100).Word(0x04, 0x1001));
  t.Add(Structure(17, 0x28, 0x1101).Word(0x04, 0x0000));
  t.Add(Structure(17, 0x28, 0x1102).Word(0x04, 0x2222));
  t.Add(Structure(17, 0x04, 0x1103));  // no handle field at all
  t.End();
  TSmbiosReader r(t.Data());
  const auto& devices = r.MemoryDeviceInfo();
  ASSERT_EQ(devices.size(), 4u);
  EXPECT_EQ(devices[0].PhysicalMemoryArray, &r.PhysicalMemoryArrayInfo()[1]);
  EXPECT_EQ(devices[1].PhysicalMemoryArray, nullptr);
  EXPECT_EQ(devices[2].PhysicalMemoryArray, nullptr);
  EXPECT_EQ(devices[3].PhysicalMemoryArray, nullptr);
}

TEST(Objects, OneObjectPerStructureInTableOrderAndFirstBiosOnly) {
  TableBuilder t;
  t.Add(Structure(0, 0x18, 0).Byte(0x04, 1).Strings({"First"}));
  t.Add(Structure(0, 0x18, 1).Byte(0x04, 1).Strings({"Second"}));
  t.Add(Structure(2, 0x0F, 2).Byte(0x04, 1).Strings({"Board A"}));
  t.Add(Structure(9, 0x11, 3).Byte(0x04, 1).Strings({"Slot 1"}));
  t.Add(Structure(2, 0x0F, 4).Byte(0x04, 1).Strings({"Board B"}));
  t.Add(Structure(22, 0x1A, 5).Byte(0x04, 1).Strings({"Rear"}));
  t.Add(Structure(13, 0x16, 6).Byte(0x15, 1).Strings({"pl|PL"}));
  t.End();
  TSmbiosReader r(t.Data());
  EXPECT_EQ(r.BiosInfo()->VendorStr(), "First");
  ASSERT_EQ(r.BaseBoardInfo().size(), 2u);
  EXPECT_EQ(r.BaseBoardInfo()[0].ManufacturerStr(), "Board A");
  EXPECT_EQ(r.BaseBoardInfo()[1].ManufacturerStr(), "Board B");
  EXPECT_EQ(r.SystemSlotInfo()[0].SlotDesignationStr(), "Slot 1");
  EXPECT_EQ(r.BatteryInformation()[0].GetLocationStr(), "Rear");
  EXPECT_EQ(r.BIOSLanguageInfo()[0].GetCurrentLanguageStr(), "pl|PL");
  EXPECT_TRUE(r.HasBaseBoardInfo());
  EXPECT_TRUE(r.HasSystemSlotInfo());
  EXPECT_TRUE(r.HasBatteryInfo());
  EXPECT_TRUE(r.HasBIOSLanguageInfo());
  EXPECT_FALSE(r.HasProcessorInfo());
  EXPECT_FALSE(r.HasEnclosureInfo());
  EXPECT_FALSE(r.HasMemoryDeviceInfo());
}

// Every listed type gets its objects: two structures of the type, with one of another type
// between them, give two objects viewing them in table order, and the presence test says so.
template <typename T>
void ExpectObjectsOfType(const std::vector<T>& (TSmbiosReader::*objects)() const,
                         bool (TSmbiosReader::*has)() const) {
  const auto type = static_cast<uint8_t>(T::kType);
  SCOPED_TRACE("type " + std::to_string(type));
  const uint8_t other = type == 126 ? 125 : 126;
  TableBuilder t;
  t.Add(Structure(type, 0x10, 0x0A00)).Add(Structure(other, 0x10, 0x0B00));
  t.Add(Structure(type, 0x10, 0x0C00)).End();
  const TSmbiosReader r(t.Data());
  ASSERT_EQ((r.*objects)().size(), 2u);
  EXPECT_TRUE((r.*has)());
  EXPECT_EQ((r.*objects)()[0].Raw().Handle(), 0x0A00);
  EXPECT_EQ((r.*objects)()[1].Raw().Handle(), 0x0C00);

  TableBuilder none;
  none.Add(Structure(other, 0x10, 0x0B00)).End();
  const TSmbiosReader empty(none.Data());
  EXPECT_TRUE((empty.*objects)().empty());
  EXPECT_FALSE((empty.*has)());
}

TEST(Objects, EveryListedTypeHasItsObjects) {
#define BRASK_EXPECT_OBJECTS(Class, Objects, Has) \
  ExpectObjectsOfType(&TSmbiosReader::Objects, &TSmbiosReader::Has);
  BRASK_EVERY_STRUCTURE(BRASK_EXPECT_OBJECTS)
#undef BRASK_EXPECT_OBJECTS
}

TEST(Objects, ReaderWithoutDataIsEmpty) {
  TSmbiosReader r(false);
  EXPECT_EQ(r.SmbiosVersion(), u"0.0");
  EXPECT_EQ(r.BiosInfo(), nullptr);
  EXPECT_EQ(r.SysInfo(), nullptr);
  EXPECT_TRUE(r.SMBiosTablesList().empty());
  EXPECT_FALSE(r.HasProcessorInfo());
  EXPECT_EQ(r.GetSMBiosTableNextIndex(TSMBiosTablesTypes::BIOSInformation, -1), -1);
}

TEST(Version, TextOfTheTwoBytes) {
  EXPECT_EQ(FormatSmbiosVersion(3, 2), u"3.2");
  EXPECT_EQ(FormatSmbiosVersion(2, 10), u"2.10");
  EXPECT_EQ(FormatSmbiosVersion(0, 0), u"0.0");
  EXPECT_LT(FormatSmbiosVersion(2, 10), u"2.3");  // text order, as the gates compare
}

}  // namespace
}  // namespace brask::smbios
