// The reader over the raw-tables object of the Linux stand-in, which hands over the kernel's
// files as they are: the entry point decides the versions and how much of the table is read.
#include <gtest/gtest.h>

#include "base/Error.h"
#include "smbios/uSmbiosReader.h"
#include "support/FakeWmi.h"
#include "support/TableBuilder.h"

namespace brask::smbios {
namespace {

using test::FakeWmi;
using test::KernelTablesObject;
using test::Smbios2EntryPoint;
using test::Smbios3EntryPoint;

std::vector<uint8_t> Table() {
  test::TableBuilder t;
  t.Add(test::Structure(1, 0x1B, 0x0100).Byte(0x05, 1).Strings({"ThinkPad"})).End();
  return t.Bytes();
}

// The kernel's DMI file holds the table as the entry point gives it, or for SMBIOS 3 (whose
// entry point gives a maximum) only up to End-of-Table: the table read is what the file holds,
// and never more than the entry point allows.
TEST(KernelTableRead, TheEntryPointGivesTheVersionsAndTheTablesLength) {
  const uint16_t size = static_cast<uint16_t>(Table().size());
  const struct {
    const char* name;
    std::vector<uint8_t> ep;
    size_t fileBytes;
    std::u16string version;
    uint8_t revision;
    size_t read;
  } cases[] = {
      {"SMBIOS 2 length of the whole file", Smbios2EntryPoint(2, 7, 0x27, size), size, u"2.7", 0x27,
       size},
      {"SMBIOS 2 length below what the file holds", Smbios2EntryPoint(2, 8, 0x28, size), size + 16u,
       u"2.8", 0x28, size},
      {"SMBIOS 2 length above what the file holds", Smbios2EntryPoint(2, 8, 0x28, size + 16), size,
       u"2.8", 0x28, size},
      {"SMBIOS 3 maximum of the whole file", Smbios3EntryPoint(3, 2, 1, size), size, u"3.2", 1,
       size},
      {"SMBIOS 3 maximum above the table", Smbios3EntryPoint(3, 5, 0, 5809), size, u"3.5", 0, size},
      {"SMBIOS 3 maximum below what the file holds", Smbios3EntryPoint(3, 5, 0, 20), size, u"3.5",
       0, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto table = Table();
    table.resize(c.fileBytes, 0xAA);
    FakeWmi wmi;
    wmi.Objects(u"root\\WMI", {KernelTablesObject(c.ep, table)});
    const TSmbiosReader r(true);
    EXPECT_EQ(r.SmbiosVersion(), c.version);
    EXPECT_EQ(r.RawData().DmiRevision, c.revision);
    EXPECT_EQ(r.RawData().Used20CallingMethod, 0);
    EXPECT_EQ(r.RawData().Length, c.read);
    table.resize(c.read);
    EXPECT_EQ(r.RawData().SMBIOSTableData, table);
    EXPECT_EQ(r.DataString().size(), c.read);
    if (c.read == size) {
      EXPECT_EQ(r.SysInfo()->ProductNameStr(), "ThinkPad");
    }
  }
}

TEST(KernelTableRead, NoEntryPointIsAnErrorNamingTheFile) {
  const auto cutShort = [](std::vector<uint8_t> ep) {
    ep.pop_back();
    return ep;
  };
  const struct {
    const char* name;
    std::vector<uint8_t> ep;
  } cases[] = {
      {"no anchor", {'X', 'Y', 'Z'}},
      {"empty", {}},
      {"\"_SM_\" cut short", cutShort(Smbios2EntryPoint(2, 8, 0x28, 100))},
      {"\"_SM3_\" cut short", cutShort(Smbios3EntryPoint(3, 0, 0, 100))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeWmi wmi;
    wmi.Objects(u"root\\WMI", {KernelTablesObject(c.ep, Table(), u"/x/smbios_entry_point")});
    try {
      TSmbiosReader r(true);
      ADD_FAILURE() << "no error";
    } catch (const base::Error& e) {
      EXPECT_STREQ(e.what(),
                   "Cannot read /x/smbios_entry_point: it is not an SMBIOS entry point (no "
                   "\"_SM_\" or \"_SM3_\" anchor)");
    }
  }
}

}  // namespace
}  // namespace brask::smbios
