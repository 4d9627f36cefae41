// Reading the raw table over WMI: the calls made, the conversions, and the failure paths.
#include <gtest/gtest.h>

#include "base/Error.h"
#include "smbios/uSmbiosReader.h"
#include "support/FakeWmi.h"
#include "support/TableBuilder.h"

namespace brask::smbios {
namespace {

using test::FakeWmi;
using test::RawTablesObject;

// One processor and the end structure, 59 bytes in all: 48 formatted bytes, "CPU" with its zero
// and the zero closing the strings make 53, and the end structure adds 4 + 2. The byte at 10h is
// the number of the string, counted from 1.
std::vector<uint8_t> SmallTable() {
  test::TableBuilder t;
  t.Add(test::Structure(4, 0x30, 0x0400).Byte(0x10, 1).Strings({"CPU"})).End();
  return t.Bytes();
}

// The fake has to exist before the reader, because the constructor does the whole read.
TEST(WmiRead, LocalMachineCallsAndResult) {
  FakeWmi wmi;
  wmi.Objects(u"root\\WMI", {RawTablesObject(SmallTable(), 3, 2, 5)});
  TSmbiosReader r(true);

  // ASSERT, not EXPECT: indexing an empty log on the next line would be undefined.
  ASSERT_EQ(wmi.state().connects.size(), 1u);
  const auto& c = wmi.state().connects[0];
  EXPECT_EQ(c.server, u"localhost");
  EXPECT_EQ(c.nameSpace, u"root\\WMI");
  EXPECT_EQ(c.user, u"");
  EXPECT_EQ(c.password, u"");
  ASSERT_EQ(wmi.state().queries.size(), 1u);
  EXPECT_EQ(wmi.state().queries[0].query, u"SELECT * FROM MSSmBios_RawSMBiosTables");
  EXPECT_EQ(wmi.state().queries[0].language, u"WQL");
  EXPECT_EQ(wmi.state().queries[0].flags, 32);

  EXPECT_EQ(r.SmbiosVersion(), u"3.2");
  EXPECT_EQ(r.RawSMBIOSData().DmiRevision, 5);
  EXPECT_EQ(r.RawSMBIOSData().Used20CallingMethod, 0);
  EXPECT_EQ(r.RawSMBIOSData().Length, SmallTable().size());
  ASSERT_TRUE(r.HasProcessorInfo());
  EXPECT_EQ(r.ProcessorInfo()[0].ProcessorVersionStr(), "CPU");
}

TEST(WmiRead, RemoteMachinePassesItsCredentials) {
  FakeWmi wmi;
  TSmbiosReader r(u"SERWIS-PC", u"admin", u"secret");
  ASSERT_EQ(wmi.state().connects.size(), 1u);
  EXPECT_EQ(wmi.state().connects[0].server, u"SERWIS-PC");
  EXPECT_EQ(wmi.state().connects[0].user, u"admin");
  EXPECT_EQ(wmi.state().connects[0].password, u"secret");

  // An empty machine name means this machine, whatever the credentials say.
  TSmbiosReader local(u"", u"admin", u"secret");
  // Both readers log into the one state, so the second connection is entry 1.
  EXPECT_EQ(wmi.state().connects[1].server, u"localhost");
  EXPECT_EQ(wmi.state().connects[1].user, u"");
  EXPECT_EQ(wmi.state().connects[1].password, u"");
}

TEST(WmiRead, NoLoadMakesNoWmiCall) {
  FakeWmi wmi;
  TSmbiosReader r(false);
  // The counter goes up before a locator can fail, so zero means that none was even asked for.
  EXPECT_EQ(wmi.state().locatorsCreated, 0);
}

// The query succeeds with an empty set, so nothing is thrown. BiosInfo() must still be non-null,
// with empty text, although the table list is empty.
TEST(WmiRead, NoInstanceGivesAnEmptyReader) {
  FakeWmi wmi;  // no objects in root\WMI
  TSmbiosReader r(true);
  EXPECT_EQ(r.SmbiosVersion(), u"0.0");
  EXPECT_TRUE(r.SMBiosTablesList().empty());
  ASSERT_NE(r.BiosInfo(), nullptr);
  EXPECT_EQ(r.BiosInfo()->VendorStr(), "");
  EXPECT_FALSE(r.HasMemoryDeviceInfo());
}

TEST(WmiRead, OnlyTheFirstInstanceIsRead) {
  FakeWmi wmi;
  // The second row would show itself if it were read: its version is 9.9 and its empty table has
  // no processor.
  wmi.Objects(u"root\\WMI", {RawTablesObject(SmallTable(), 2, 8), RawTablesObject({}, 9, 9)});
  TSmbiosReader r(true);
  EXPECT_EQ(r.SmbiosVersion(), u"2.8");
  EXPECT_TRUE(r.HasProcessorInfo());
}

TEST(WmiRead, DataStringAndWideElements) {
  FakeWmi wmi;
  auto object = RawTablesObject({}, 2, 7);
  object[u"Size"] = int64_t{5};
  // Elements wider than a byte are judged for display before they are narrowed: 00h, 7Fh and 141h
  // show as dots, 41h as "A" and 20h as a space, while the table gets the low byte of each.
  object[u"SMBiosData"] = std::vector<int64_t>{0x00, 0x41, 0x7F, 0x20, 0x141};
  wmi.Objects(u"root\\WMI", {object});
  TSmbiosReader r(true);
  EXPECT_EQ(r.DataString(), ".A. .");  // 141h keeps its low byte 41h but shows as "."
  EXPECT_EQ(r.RawSMBIOSData().SMBIOSTableData, (std::vector<uint8_t>{0, 0x41, 0x7F, 0x20, 0x41}));
}

TEST(WmiRead, SizeAndArrayDisagreeing) {
  FakeWmi wmi;
  const auto table = SmallTable();
  auto shortArray = RawTablesObject(table, 3, 0);
  // 69 bytes claimed and 59 supplied: Length and the buffer follow the claim, the last ten bytes
  // stay zero, and DataString() covers just the 59 that came.
  shortArray[u"Size"] = static_cast<int64_t>(table.size() + 10);  // the array covers less
  wmi.Objects(u"root\\WMI", {shortArray});
  {
    TSmbiosReader r(true);
    EXPECT_EQ(r.RawSMBIOSData().Length, table.size() + 10);
    EXPECT_EQ(r.DataString().size(), table.size());
    const auto& bytes = r.RawSMBIOSData().SMBIOSTableData;
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 10, bytes.end()), std::vector<uint8_t>(10, 0));
    EXPECT_TRUE(r.HasProcessorInfo());
  }
  auto longArray = RawTablesObject(table, 3, 0);
  longArray[u"Size"] = int64_t{6};  // the array covers more: nothing past Length is written
  // Objects() replaces the rows of the namespace, so the next reader sees the long array alone. Of
  // its 59 elements 6 are kept.
  wmi.Objects(u"root\\WMI", {longArray});
  TSmbiosReader r(true);
  EXPECT_EQ(r.RawSMBIOSData().SMBIOSTableData.size(), 6u);
  EXPECT_EQ(r.DataString().size(), 6u);
}

// Wine's class has SMBiosData alone: the table is the whole array, its version unknown (0.0)
// as for no table; a null array is no table. Windows's properties, where there, still count.
TEST(WmiRead, ARowWithoutSizeIsTheWholeArray) {
  // An absent Size is not a null Size: without the property the array gives the length, while a
  // property that is there but null is an error, as the failure cases below show. Null data
  // likewise passes as an empty table here and fails there, where a Size goes with it.
  const auto table = SmallTable();
  const struct {
    const char* name;
    test::WmiProperties row;
    size_t length;
    std::u16string version;
  } cases[] = {
      {"Wine with a table", {{u"SMBiosData", table}}, table.size(), u"0.0"},
      {"Wine without a table", {{u"SMBiosData", platform::WmiNull{}}}, 0, u"0.0"},
      {"an empty array", {{u"SMBiosData", std::vector<uint8_t>{}}}, 0, u"0.0"},
      {"versions without a size",
       {{u"SMBiosData", table},
        {u"SMBIOSMajorVersion", int64_t{2}},
        {u"SMBIOSMinorVersion", int64_t{7}}},
       table.size(),
       u"2.7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeWmi wmi;
    // The row is taken as written, without RawTablesObject(), which would add the very properties
    // these cases leave out.
    wmi.Objects(u"root\\WMI", {c.row});
    TSmbiosReader r(true);
    EXPECT_EQ(r.RawSMBIOSData().Length, c.length);
    EXPECT_EQ(r.RawSMBIOSData().SMBIOSTableData.size(), c.length);
    EXPECT_EQ(r.DataString().size(), c.length);
    // The version does not hang on Size: the last row has no size and still reads as 2.7.
    EXPECT_EQ(r.SmbiosVersion(), c.version);
    EXPECT_EQ(r.RawSMBIOSData().DmiRevision, 0);
    EXPECT_EQ(r.HasProcessorInfo(), c.length != 0);
    if (c.length != 0) {
      EXPECT_EQ(r.ProcessorInfo()[0].ProcessorVersionStr(), "CPU");
    }
  }
}

// Each case arranges one failure and names a fragment that the error text must contain, so the
// wording around it can change freely.
TEST(WmiRead, FailuresLeaveTheConstructor) {
  struct Case {
    const char* name;
    std::function<void(FakeWmi&)> arrange;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"locator", [](FakeWmi& w) { w.state().failCreate = "no locator"; }, "no locator"},
      {"connect", [](FakeWmi& w) { w.state().failConnect = "access denied"; }, "access denied"},
      {"query", [](FakeWmi& w) { w.state().failQuery = "invalid class"; }, "invalid class"},
      {"null size",
       [](FakeWmi& w) {
         auto o = RawTablesObject(SmallTable(), 3, 0);
         o[u"Size"] = platform::WmiNull{};
         w.Objects(u"root\\WMI", {o});
       },
       "Size"},
      {"null data",
       [](FakeWmi& w) {
         auto o = RawTablesObject(SmallTable(), 3, 0);
         o[u"SMBiosData"] = platform::WmiNull{};
         w.Objects(u"root\\WMI", {o});
       },
       "SMBiosData"},
      {"over 64 MiB claimed",
       [](FakeWmi& w) {
         auto o = RawTablesObject(SmallTable(), 3, 0);
         // The shift binds tighter than the or, so this is 6442450943. Its low 32 bits alone,
         // 2147483647, are still over 64 MiB, so this row would be refused even after narrowing;
         // the two rows that follow would not.
         o[u"Size"] = int64_t{1} << 32 | 0x7FFFFFFF;
         w.Objects(u"root\\WMI", {o});
       },
       "64 MiB"},
      // The size is checked before it is narrowed to the 32 bits of Length: 2^32 + 10 must not
      // pass as a table of 10 bytes, nor a negative size as a huge or a small one.
      {"2^32 + 10 claimed",
       [](FakeWmi& w) {
         auto o = RawTablesObject(SmallTable(), 3, 0);
         // 4294967306, whose low 32 bits are 10.
         o[u"Size"] = (int64_t{1} << 32) + 10;
         w.Objects(u"root\\WMI", {o});
       },
       "4294967306 bytes"},
      {"negative size",
       [](FakeWmi& w) {
         auto o = RawTablesObject(SmallTable(), 3, 0);
         // The minus applies to the shifted value, giving -4294967296 + 10 = -4294967286. Its low
         // 32 bits are 10 as well, so a check made after narrowing would let it through.
         o[u"Size"] = -(int64_t{1} << 32) + 10;
         w.Objects(u"root\\WMI", {o});
       },
       "-4294967286 bytes"},
  };
  for (const auto& c : cases) {
    // A new fake for each case, so that a failure set by one does not carry over to the next.
    FakeWmi wmi;
    c.arrange(wmi);
    try {
      TSmbiosReader r(true);
      // Reached only when the constructor returned. ADD_FAILURE records and goes on without
      // throwing base::Error, so the handler below cannot swallow it.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const base::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.name << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace brask::smbios
