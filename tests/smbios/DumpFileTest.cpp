// Dump files: our 8-byte-header format, dmidecode --dump-bin files, memory images.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Error.h"
#include "smbios/DumpFile.h"
#include "smbios/uSmbiosReader.h"
#include "support/Dmidecode.h"
#include "support/Fixtures.h"
#include "support/TableBuilder.h"

namespace brask {
namespace {

using test::TempDir;

void WriteBytes(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> Header(uint32_t length) {
  return {0,
          3,
          2,
          1,
          static_cast<uint8_t>(length),
          static_cast<uint8_t>(length >> 8),
          static_cast<uint8_t>(length >> 16),
          static_cast<uint8_t>(length >> 24)};
}

std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(DumpFile, RoundTripKeepsHeaderAndTable) {
  TempDir dir;
  test::TableBuilder t;
  t.Add(test::Structure(1, 0x1B, 0x0100).Byte(0x04, 1).Strings({"Maker"})).End();
  auto data = t.Data(3, 2);
  data.Used20CallingMethod = 1;
  data.DmiRevision = 4;
  TSmbiosReader original(data);
  original.SaveToFile(dir.path() / "t.dump");

  const auto bytes = ReadWholeFile(dir.path() / "t.dump", 1 << 20);
  ASSERT_EQ(bytes.size(), 8 + t.Size());
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
            (std::vector<uint8_t>{1, 3, 2, 4, static_cast<uint8_t>(t.Size()), 0, 0, 0}));

  TSmbiosReader loaded(dir.path() / "t.dump");
  EXPECT_EQ(loaded.SmbiosVersion(), u"3.2");
  EXPECT_EQ(loaded.RawSMBIOSData().Used20CallingMethod, 1);
  EXPECT_EQ(loaded.RawSMBIOSData().DmiRevision, 4);
  EXPECT_EQ(loaded.RawSMBIOSData().SMBIOSTableData, t.Bytes());
  EXPECT_EQ(loaded.SysInfo()->ManufacturerStr(), "Maker");
}

TEST(DumpFile, MalformedFilesGiveErrorsThatNameFileAndFault) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::string fault;  // part of the message
  };
  std::vector<uint8_t> sm3(0x18, 0);
  std::copy_n("_SM3_", 5, sm3.begin());
  sm3[0x0C] = 0x40;  // 64 table bytes at 20h, none there
  sm3[0x10] = 0x20;
  std::vector<uint8_t> sm2(0x1F, 0);
  std::copy_n("_SM_", 4, sm2.begin());
  sm2[0x16] = 0xFF, sm2[0x17] = 0xFF, sm2[0x18] = 0x20;
  const std::vector<Case> cases = {
      {"empty file", {}, "not an SMBIOS dump"},
      {"three bytes", {0, 3, 0}, "not an SMBIOS dump"},
      {"header says more than the file holds", Header(100) + std::vector<uint8_t>(10, 0), "100"},
      {"header says less than the file holds", Header(2) + std::vector<uint8_t>(10, 0), "2"},
      {"more than 64 MiB claimed", Header(0x04000001), "64 MiB"},
      {"text file", {'H', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not an SMBIOS dump"},
      {"SMBIOS 3 entry point cut short", {'_', 'S', 'M', '3', '_', 0, 0}, "cut short"},
      {"SMBIOS 3 table past the end", sm3, "cut short"},
      {"SMBIOS 2 entry point cut short", {'_', 'S', 'M', '_', 0}, "cut short"},
      {"SMBIOS 2 table past the end", sm2, "only"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    const auto file = dir.path() / "bad.bin";
    WriteBytes(file, c.bytes);
    try {
      TSmbiosReader r(file);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const Error& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(file.string()), std::string::npos) << c.name << ": " << m;
      EXPECT_NE(m.find(c.fault), std::string::npos) << c.name << ": " << m;
    }
  }
  EXPECT_THROW(TSmbiosReader(dir.path() / "missing.bin"), Error);
}

TEST(DumpFile, HeaderOnlyIsAnEmptyTable) {
  TempDir dir;
  WriteBytes(dir.path() / "h.bin", Header(0));
  TSmbiosReader r(dir.path() / "h.bin");
  EXPECT_EQ(r.SmbiosVersion(), u"3.2");
  EXPECT_TRUE(r.SMBiosTablesList().empty());
}

TEST(DumpFile, LoadFromFileThatFailsKeepsTheOldTable) {
  TempDir dir;
  test::TableBuilder t;
  t.Add(test::Structure(4, 0x30, 1)).End();
  TSmbiosReader r(t.Data());
  WriteBytes(dir.path() / "bad.bin", {1, 2, 3});
  EXPECT_THROW(r.LoadFromFile(dir.path() / "bad.bin"), Error);
  EXPECT_TRUE(r.HasProcessorInfo());
}

TEST(MemoryImage, FindsTheEntryPointOnA16ByteBoundary) {
  test::TableBuilder t;
  t.Add(test::Structure(0, 0x18, 0).Byte(0x04, 1).Strings({"Vendor"})).End();
  TRawSMBIOSData data = t.Data(2, 6);
  TempDir dir;
  const auto dump = test::WriteDmidecodeDump(data, dir.path());  // a valid "_SM_" at 0
  auto entry = ReadWholeFile(dump, 1 << 20);
  entry.resize(0x20);

  // Image: a decoy with a bad checksum at 10h, an unaligned anchor at 41h, the real one at 80h,
  // and the table at 100h.
  std::vector<uint8_t> image(0x100, 0xAA);
  std::copy(entry.begin(), entry.end(), image.begin() + 0x10);
  image[0x14] ^= 1;
  std::copy_n("_SM_", 4, image.begin() + 0x41);
  std::copy(entry.begin(), entry.end(), image.begin() + 0x80);
  image[0x80 + 0x18] = 0x00, image[0x80 + 0x19] = 0x01;  // table address 100h
  uint8_t sum = 0;
  image[0x80 + 4] = 0;
  for (int i = 0; i < 0x1F; ++i) sum = static_cast<uint8_t>(sum + image[0x80 + i]);
  image[0x80 + 4] = static_cast<uint8_t>(0x100 - sum);
  // resize + copy rather than insert: GCC 12 at -O2 flags the insert with a false
  // -Warray-bounds.
  image.resize(0x100 + data.SMBIOSTableData.size());
  std::copy(data.SMBIOSTableData.begin(), data.SMBIOSTableData.end(), image.begin() + 0x100);
  WriteBytes(dir.path() / "image.bin", image);

  TSmbiosReader r(false);
  ASSERT_TRUE(r.FindAndLoadFromFile(dir.path() / "image.bin"));
  EXPECT_EQ(r.SmbiosVersion(), u"2.6");
  EXPECT_EQ(r.BiosInfo()->VendorStr(), "Vendor");

  WriteBytes(dir.path() / "none.bin", std::vector<uint8_t>(0x200, 0));
  EXPECT_FALSE(r.FindAndLoadFromFile(dir.path() / "none.bin"));
  EXPECT_EQ(r.BiosInfo()->VendorStr(), "Vendor");  // unchanged
}

// Every real dump gives the same structure index as dmidecode: count, order, types, handles
// and lengths.
TEST(RealFirmware, IndexEqualsWhatDmidecodeLists) {
  BRASK_REQUIRE_FIXTURES();
  BRASK_REQUIRE_DMIDECODE();
  TempDir dir;
  for (const auto& file : test::FixtureFiles()) {
    SCOPED_TRACE(file.filename().string());
    TSmbiosReader r(file);
    // dmidecode reads only its own format; write the table again as such a file.
    const auto dump = test::WriteDmidecodeDump(r.RawSMBIOSData(), dir.path());
    const auto expected = test::DmidecodeStructures(dump);
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(r.SMBiosTablesList().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      const auto& e = r.SMBiosTablesList()[i];
      EXPECT_EQ(e.Header.Handle, expected[i].handle) << i;
      EXPECT_EQ(e.Header.TableType, expected[i].type) << i;
      EXPECT_EQ(e.Header.Length, expected[i].length) << i;
    }
  }
}

TEST(RealFirmware, VmwareCounts) {
  BRASK_REQUIRE_FIXTURES();
  TSmbiosReader r(test::Fixture("VMWare.bin"));
  EXPECT_EQ(r.SMBiosTablesList().size(), 620u);
  EXPECT_EQ(r.ProcessorInfo().size(), 128u);
  EXPECT_EQ(r.CacheInfo().size(), 256u);
  EXPECT_EQ(r.MemoryDeviceInfo().size(), 128u);
  // Its memory devices name an array handle that no array carries.
  for (const auto& d : r.MemoryDeviceInfo()) EXPECT_EQ(d.PhysicalMemoryArray, nullptr);
}

}  // namespace
}  // namespace brask
