// Dump files: our 8-byte-header format, dmidecode --dump-bin files, memory images.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <type_traits>

#include "base/Error.h"
#include "platform/FileBytes.h"
#include "smbios/DumpFile.h"
#include "smbios/uSmbiosReader.h"
#include "support/Dmidecode.h"
#include "support/Fixtures.h"
#include "support/TableBuilder.h"

namespace brask::smbios {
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

  const auto bytes = platform::ReadWholeFile(dir.path() / "t.dump", 1 << 20);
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
  // A bare table (a copy of the kernel's DMI file): its first bytes read as a header of
  // calling method 0 and a length of F0000201h.
  test::TableBuilder bare;
  bare.Add(test::Structure(0, 0x18, 0).Bytes(0x04, {1, 2, 0, 0xF0}).Strings({"Acme", "1.0"})).End();
  const std::vector<Case> cases = {
      {"empty file", {}, "not an SMBIOS dump (brask reads dmidecode --dump-bin files"},
      {"three bytes", {0, 3, 0}, "not an SMBIOS dump"},
      {"header says more than the file holds", Header(100) + std::vector<uint8_t>(10, 0), "100"},
      {"header says less than the file holds", Header(2) + std::vector<uint8_t>(10, 0), "2"},
      {"more than 64 MiB claimed", Header(0x04000001), "64 MiB"},
      {"text file", {'H', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not an SMBIOS dump"},
      {"bare table", bare.Bytes(), "add --smbios-version X.Y"},
      {"bare table without End-of-Table",
       std::vector<uint8_t>(bare.Bytes().begin(), bare.Bytes().end() - 6), "--smbios-version"},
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
    } catch (const base::Error& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(file.string()), std::string::npos) << c.name << ": " << m;
      EXPECT_NE(m.find(c.fault), std::string::npos) << c.name << ": " << m;
    }
  }
  EXPECT_THROW(TSmbiosReader(dir.path() / "missing.bin"), base::Error);
}

TEST(DumpFile, AFileTooLargeForADumpSaysSo) {
  TempDir dir;
  const auto file = dir.path() / "large.bin";
  WriteBytes(file, std::vector<uint8_t>(11, 0));
  try {
    ReadDumpBytes(file, 10);
    ADD_FAILURE() << "no error";
  } catch (const base::Error& e) {
    EXPECT_EQ(std::string(e.what()),
              file.string() + ": the file is larger than 10 bytes, too large for an SMBIOS dump");
  }
  EXPECT_EQ(ReadDumpBytes(file, 11).size(), 11u);
}

// A file name given as characters would become the `true` of "read this machine" and read the
// wrong table without a word: it does not compile; only paths (and what makes one) name files.
static_assert(!std::is_constructible_v<TSmbiosReader, const char*>);
static_assert(!std::is_constructible_v<TSmbiosReader, const char (&)[9]>);
static_assert(!std::is_constructible_v<TSmbiosReader, char*>);
static_assert(!std::is_constructible_v<TSmbiosReader, const char8_t*>);
static_assert(!std::is_constructible_v<TSmbiosReader, const char16_t*>);
static_assert(!std::is_constructible_v<TSmbiosReader, const wchar_t*>);
static_assert(std::is_constructible_v<TSmbiosReader, bool>);
static_assert(std::is_constructible_v<TSmbiosReader, std::filesystem::path>);
static_assert(std::is_constructible_v<TSmbiosReader, std::string>);
static_assert(std::is_constructible_v<TSmbiosReader, std::u16string>);

TEST(DumpFile, ReaderReadsTheFileItIsGivenAsText) {
  TempDir dir;
  test::TableBuilder t;
  t.Add(test::Structure(1, 0x1B, 0x0100).Byte(0x04, 1).Strings({"From the file"})).End();
  TSmbiosReader(t.Data()).SaveToFile(dir.path() / "t.dump");
  const TSmbiosReader r(std::u16string(dir.path().u16string() + u"/t.dump"));
  EXPECT_EQ(r.SysInfo()->ManufacturerStr(), "From the file");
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
  EXPECT_THROW(r.LoadFromFile(dir.path() / "bad.bin"), base::Error);
  EXPECT_TRUE(r.HasProcessorInfo());
}

TEST(MemoryImage, FindsTheEntryPointOnA16ByteBoundary) {
  test::TableBuilder t;
  t.Add(test::Structure(0, 0x18, 0).Byte(0x04, 1).Strings({"Vendor"})).End();
  TRawSMBIOSData data = t.Data(2, 6);
  TempDir dir;
  const auto dump = test::WriteDmidecodeDump(data, dir.path());  // a valid "_SM_" at 0
  auto entry = platform::ReadWholeFile(dump, 1 << 20);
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

// A dmidecode --dump-bin file whose "_SM3_" entry point gives `maximum` as the table's maximum
// size (with its checksum mended, so that dmidecode takes it too).
std::vector<uint8_t> WithSm3Maximum(std::vector<uint8_t> file, uint32_t maximum) {
  for (int i = 0; i < 4; ++i) file[0x0C + i] = static_cast<uint8_t>(maximum >> (8 * i));
  file[0x05] = 0;
  uint8_t sum = 0;
  for (size_t i = 0; i < file[0x06]; ++i) sum = static_cast<uint8_t>(sum + file[i]);
  file[0x05] = static_cast<uint8_t>(0x100 - sum);
  return file;
}

// SMBIOS 3 gives only a maximum for the table's size; the kernel's copy, and so a dump made
// from it, holds the table up to End-of-Table. Such a file reads as far as its structures are
// whole; a structure cut off by the end of the file is an error.
TEST(RealFirmware, Sm3MaximumAboveTheStoredTable) {
  BRASK_REQUIRE_FIXTURES();
  const auto fixture = test::Fixture("Lenovo-ThinkPad-T480.bin");
  const auto original = platform::ReadWholeFile(fixture, 1 << 20);
  ASSERT_EQ(std::string(original.begin(), original.begin() + 5), "_SM3_");
  const TSmbiosReader whole(fixture);
  const auto& list = whole.SMBiosTablesList();
  ASSERT_GT(list.size(), 11u);
  const size_t stored = original.size() - 0x20;
  const size_t structure11 = static_cast<size_t>(list[10].index);

  struct Cut {
    const char* name;
    size_t tableBytes;
    size_t structures;  // read; 0 when refused
    std::string fault;
  };
  const std::string eleventh = "it ends inside structure 11 of the table (type " +
                               std::to_string(list[10].Header.TableType) + ", ";
  const std::vector<Cut> cuts = {
      {"up to End-of-Table", stored, list.size(), ""},
      {"up to a structure's end, no End-of-Table", structure11, 10, ""},
      {"inside a structure's formatted area", structure11 + 6, 0, eleventh},
      {"inside a structure's strings", static_cast<size_t>(list[11].index) - 1, 0, eleventh},
      {"inside End-of-Table", stored - 1, 0, "End-of-Table"},
      {"before the table", 0, 0, "before the table"},
  };
  TempDir dir;
  for (const auto& cut : cuts) {
    SCOPED_TRACE(cut.name);
    // The maximum of the 3.5 mini PC that was refused: 5809 for a table of 4291 bytes.
    auto bytes = WithSm3Maximum(original, static_cast<uint32_t>(stored + 5809 - 4291));
    bytes.resize(0x20 + cut.tableBytes);
    const auto file = dir.path() / "raised.bin";
    WriteBytes(file, bytes);
    if (cut.fault.empty()) {
      const TSmbiosReader r(file);
      EXPECT_EQ(r.SmbiosVersion(), u"3.0");
      EXPECT_EQ(r.RawData().Length, cut.tableBytes);
      EXPECT_EQ(r.SMBiosTablesList().size(), cut.structures);
      EXPECT_EQ(r.RawData().SMBIOSTableData,
                std::vector<uint8_t>(original.begin() + 0x20,
                                     original.begin() + 0x20 + static_cast<long>(cut.tableBytes)));
      continue;
    }
    try {
      TSmbiosReader r(file);
      ADD_FAILURE() << "no error";
    } catch (const base::Error& e) {
      const std::string m = e.what();
      EXPECT_EQ(m.rfind(file.string() + ": the file is cut short", 0), 0u) << m;
      EXPECT_NE(m.find(cut.fault), std::string::npos) << m;
    }
  }
}

// dmidecode reads the raised file too, and finds the structures the reader finds.
TEST(RealFirmware, Sm3MaximumAboveTheTableAsDmidecodeReadsIt) {
  BRASK_REQUIRE_FIXTURES();
  BRASK_REQUIRE_DMIDECODE();
  const auto original = platform::ReadWholeFile(test::Fixture("Lenovo-ThinkPad-T480.bin"), 1 << 20);
  TempDir dir;
  const auto file = dir.path() / "raised.bin";
  WriteBytes(file, WithSm3Maximum(original, static_cast<uint32_t>(original.size() + 1518)));
  const TSmbiosReader r(file);
  const auto expected = test::DmidecodeStructures(file);
  ASSERT_EQ(r.SMBiosTablesList().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(r.SMBiosTablesList()[i].Header.Handle, expected[i].handle) << i;
}

// SMBIOS 2 gives the exact length: one byte missing is a file cut short.
TEST(RealFirmware, Sm2TableOneByteShortIsRefused) {
  BRASK_REQUIRE_FIXTURES();
  auto bytes = platform::ReadWholeFile(test::Fixture("Asus-UX307LA.bin"), 1 << 20);
  bytes.pop_back();
  TempDir dir;
  WriteBytes(dir.path() / "short.bin", bytes);
  try {
    TSmbiosReader r(dir.path() / "short.bin");
    ADD_FAILURE() << "no error";
  } catch (const base::Error& e) {
    EXPECT_NE(std::string(e.what()).find("the file is cut short"), std::string::npos) << e.what();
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
}  // namespace brask::smbios
