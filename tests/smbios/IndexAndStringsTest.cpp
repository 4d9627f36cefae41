// The walk over the table, the index built from it and the string lookup.
#include <gtest/gtest.h>

#include "smbios/uSmbiosReader.h"
#include "support/TableBuilder.h"

namespace brask::smbios {
namespace {

using test::Structure;
using test::TableBuilder;
using T = TSMBiosTablesTypes;

std::vector<int32_t> Positions(const TSmbiosReader& r) {
  std::vector<int32_t> out;
  for (const auto& e : r.SMBiosTablesList()) out.push_back(e.index);
  return out;
}

TEST(TableIndex, BiosAndEndOfTableGiveTwoEntries) {
  TableBuilder t;
  t.Add(Structure(0, 0x18, 0x0000).Byte(0x04, 1).Byte(0x05, 2).Strings({"A", "B"})).End(0x0001);
  TSmbiosReader r(t.Data(2, 8));

  EXPECT_EQ(Positions(r), (std::vector<int32_t>{0, 0x1D}));
  EXPECT_EQ(r.SMBiosTablesList()[1].Header.TableType, 127);
  EXPECT_EQ(r.SMBiosTablesList()[1].Header.Handle, 0x0001);
  EXPECT_EQ(r.GetSMBiosTableEntries(T::BIOSInformation), 1);
  EXPECT_EQ(r.GetSMBiosTableEntries(T::EndofTable), 0);
  EXPECT_EQ(r.GetSMBiosTableNextIndex(T::BIOSInformation, -1), 0);
  EXPECT_EQ(r.GetSMBiosTableNextIndex(T::BIOSInformation, 0), -1);
  EXPECT_EQ(r.SearchSMBiosTable(T::EndofTable), 0x1D);
  EXPECT_EQ(r.SearchSMBiosTable(T::ProcessorInformation), -1);
  EXPECT_EQ(r.BiosInfo()->VendorStr(), "A");
  EXPECT_EQ(r.BiosInfo()->VersionStr(), "B");
}

TEST(TableIndex, NextIndexIteratesByPositionNotBySlot) {
  // Memory devices at 200, 300 and 450, with filler structures of another type between them.
  TableBuilder t;
  const auto filler = [&](size_t upTo) {
    const size_t gap = upTo - t.Size();  // formatted area + two zero bytes
    t.Add(Structure(0x80, static_cast<uint8_t>(gap - 2), 0x0100));
  };
  filler(200);
  t.Add(Structure(17, 0x62, 0x1100));  // 100 bytes
  t.Add(Structure(17, 0x94, 0x1101));  // 150 bytes
  t.Add(Structure(17, 0x12, 0x1102));
  t.End();
  TSmbiosReader r(t.Data());
  ASSERT_EQ(r.GetSMBiosTableEntries(T::MemoryDevice), 3);

  const std::vector<std::pair<int32_t, int32_t>> cases = {{-1, 200}, {200, 300}, {300, 450},
                                                          {450, -1}, {250, 300}, {-100, 200}};
  for (const auto& [offset, expected] : cases)
    EXPECT_EQ(r.GetSMBiosTableNextIndex(T::MemoryDevice, offset), expected) << offset;
  EXPECT_EQ(r.MemoryDeviceInfo().size(), 3u);
}

struct WalkCase {
  const char* name;
  std::vector<uint8_t> bytes;
  std::vector<int32_t> positions;
};

TEST(TableIndex, WalkStopsAtTheEndOfOddTables) {
  const std::vector<WalkCase> cases = {
      {"empty", {}, {}},
      {"fewer than four bytes", {0x01, 0x04, 0x00}, {}},
      {"header only, no string set", {0x01, 0x04, 0x00, 0x00}, {0}},
      {"length past the end", {0x01, 0x40, 0x00, 0x00, 0x00, 0x00}, {0}},
      {"no closing double zero", {0x01, 0x04, 0x00, 0x00, 'a', 'b', 0x00, 'c'}, {0}},
      {"bytes after end of table ignored",
       {0x7F, 0x04, 0x00, 0x00, 0x00, 0x00, 0x01, 0x04, 0x00, 0x00, 0x00, 0x00},
       {0}},
      {"no end of table",
       {0x01, 0x04, 0x00, 0x00, 0x00, 0x00, 0x02, 0x04, 0x01, 0x00, 0, 0},
       {0, 6}},
      // Length 0: the walk stays at the header and looks for the double zero from there on.
      {"length 0",
       {0x05, 0x00, 0x01, 0x02, 0x00, 0x00, 0x7F, 0x04, 0x00, 0x00, 0x00, 0x00},
       {0, 6}},
      {"length 1", {0x05, 0x01, 0x00, 0x00, 0x00, 0x7F, 0x04, 0x00, 0x00, 0x00, 0x00}, {0, 4}},
      {"length 3", {0x05, 0x03, 0x01, 0x00, 0x00, 0x7F, 0x04, 0x00, 0x00, 0x00, 0x00}, {0, 5}},
      {"a double zero right at the end", {0x01, 0x05, 0x00, 0x00, 0x09, 0x00, 0x00}, {0}},
  };
  for (const auto& c : cases) {
    TSmbiosReader r(TRawSMBIOSData{0, 3, 0, 0, 0, c.bytes});
    EXPECT_EQ(Positions(r), c.positions) << c.name;
  }
}

TEST(TableIndex, TypesWithoutClassAreIndexedButMakeNoObject) {
  TableBuilder t;
  t.Add(Structure(15, 0x10, 1)).Add(Structure(32, 0x0B, 2)).Add(Structure(126, 4, 3)).End();
  TSmbiosReader r(t.Data());
  EXPECT_EQ(r.SMBiosTablesList().size(), 4u);
  EXPECT_EQ(r.GetSMBiosTableEntries(T::SystemEventLog), 1);
  EXPECT_EQ(r.GetSMBiosTableEntries(T::Inactive), 1);
  EXPECT_FALSE(r.HasProcessorInfo());
  EXPECT_TRUE(r.BiosInfo() != nullptr);
  EXPECT_TRUE(r.BiosInfo()->RAWBiosInformation.IsNull());
  EXPECT_EQ(r.BiosInfo()->VendorStr(), "");
  EXPECT_EQ(r.SysInfo()->ProductNameStr(), "");
}

TEST(StringLookup, NumbersOutsideTheSetGiveEmptyText) {
  TableBuilder t;
  t.Add(Structure(11, 5, 0x0B00).Byte(0x04, 2).Strings({"X", "Y"}));
  t.Add(Structure(11, 5, 0x0B01));  // no strings: two zero bytes after the formatted area
  t.End();
  TSmbiosReader r(t.Data());
  ASSERT_EQ(r.OEMStringsInfo().size(), 2u);
  const auto& withStrings = r.OEMStringsInfo()[0];
  const std::vector<std::pair<int32_t, std::string>> cases = {{1, "X"},  {2, "Y"}, {3, ""},
                                                              {200, ""}, {0, ""},  {-1, ""}};
  for (const auto& [n, text] : cases) EXPECT_EQ(withStrings.GetOEMString(n), text) << n;
  EXPECT_EQ(r.OEMStringsInfo()[1].GetOEMString(1), "");

  // The table-wide lookup takes the position of the string set, not of the structure.
  EXPECT_EQ(r.GetSMBiosString(5, 2), "Y");
  EXPECT_EQ(r.GetSMBiosString(-5, 1), "");
  EXPECT_EQ(r.GetSMBiosString(1 << 30, 1), "");
}

TEST(StringLookup, NumbersPastTheSetDoNotReachTheNextStructure) {
  // Past the double zero that ends the first set lie the next structure's bytes and strings;
  // a lookup that does not stop at the end of the set would return them as text.
  TableBuilder t;
  t.Add(Structure(11, 5, 0x0B00).Byte(0x04, 2).Strings({"X", "Y"}));
  t.Add(Structure(11, 5, 0x0B01).Byte(0x04, 3).Strings({"Next", "Other", "Last"}));
  t.End();
  TSmbiosReader r(t.Data());
  ASSERT_EQ(r.OEMStringsInfo().size(), 2u);
  const auto& first = r.OEMStringsInfo()[0];
  const int32_t setStart = 5;  // the first structure's set follows its 5-byte formatted area
  for (int32_t n = 3; n <= 12; ++n) {
    EXPECT_EQ(first.GetOEMString(n), "") << n;
    EXPECT_EQ(r.GetSMBiosString(setStart, n), "") << n;
  }
  EXPECT_EQ(first.GetOEMString(2), "Y");
  EXPECT_EQ(r.OEMStringsInfo()[1].GetOEMString(1), "Next");
  EXPECT_EQ(r.OEMStringsInfo()[1].GetOEMString(3), "Last");
}

TEST(StringLookup, StringCutOffByTheEndOfTheTableIsTakenUpToTheEnd) {
  const std::vector<uint8_t> bytes = {0x01, 0x08, 0x00, 0x00, 0x01, 0x00,
                                      0x00, 0x00, 'M',  'a',  'k'};
  TSmbiosReader r(TRawSMBIOSData{0, 2, 8, 0, 0, bytes});
  ASSERT_TRUE(r.SysInfo() != nullptr);
  EXPECT_EQ(r.SysInfo()->ManufacturerStr(), "Mak");
  EXPECT_EQ(ExtractSMBiosString(bytes, 8, 2), "");
}

TEST(FieldPresence, FieldsBeyondTheFormattedAreaReadAsAbsent) {
  // A System Information structure of an early version: Length 08h, so the UUID (08h, 16 bytes)
  // and SKU/Family are absent even though bytes follow in the table.
  TableBuilder t;
  t.Add(Structure(1, 0x08, 0x0100).Byte(0x04, 1).Byte(0x05, 2).Strings({"Maker", "Model", "1.0"}));
  t.End();
  TSmbiosReader r(t.Data(2, 0));
  const auto& raw = r.SysInfo()->RAWSystemInformation;
  EXPECT_EQ(r.SysInfo()->ProductNameStr(), "Model");
  EXPECT_EQ(r.SysInfo()->FamilyStr(), "");
  EXPECT_FALSE(raw.Has(0x08, 16));
  EXPECT_EQ(raw.Bytes<16>(0x08), (std::array<uint8_t, 16>{}));
  EXPECT_EQ(raw.Byte(0x07), 0);  // inside Length, holds 0
  EXPECT_EQ(raw.Byte(0x08), 0);  // outside: absent, though the byte in the table is "M"
  // A WORD whose second byte lies past the Length is not read in part.
  EXPECT_EQ(raw.Word(0x07), 0);
  EXPECT_TRUE(raw.Has(0x06, 2));
  EXPECT_FALSE(raw.Has(0x07, 2));
}

TEST(FieldPresence, LengthByteLargerThanTheTableStopsAtTheTable) {
  const std::vector<uint8_t> bytes = {0x04, 0xFF, 0x00, 0x04, 0x00, 0x00, 0x07, 0x08};
  TSmbiosReader r(TRawSMBIOSData{0, 3, 0, 0, 0, bytes});
  ASSERT_EQ(r.ProcessorInfo().size(), 1u);
  const auto& raw = r.ProcessorInfo()[0].RAWProcessorInformation;
  EXPECT_EQ(raw.Word(0x06), 0x0807);
  EXPECT_EQ(raw.Word(0x07), 0);  // would need byte 8, past the table
  EXPECT_EQ(raw.Qword(0x08), 0u);
  EXPECT_EQ(r.ProcessorInfo()[0].ProcessorVersionStr(), "");
}

}  // namespace
}  // namespace brask::smbios
