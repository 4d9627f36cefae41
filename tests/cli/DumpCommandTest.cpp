// `brask dump -`: this machine's table as the 8-byte-header dump on standard output, the form
// in which a privileged copy of brask hands the table to the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "base/Utf.h"
#include "cli/Commands.h"
#include "smbios/DumpFile.h"
#include "support/FakeWmi.h"
#include "support/Fixtures.h"
#include "support/TableBuilder.h"

namespace brask::cli {
namespace {

using test::FakeWmi;
using test::Structure;
using test::TableBuilder;

TEST(DumpCommand, DashWritesTheDumpBytesAndNothingElse) {
  TableBuilder t;
  t.Add(Structure(1, 0x1B, 0x0100).Byte(0x04, 1).Strings({"Brask"})).End();
  FakeWmi wmi;
  wmi.Objects(u"root\\WMI", {test::RawTablesObject(t.Bytes(), 3, 4, 1)});
  cli::Options options;
  options.command = "dump";
  options.positional = {"-"};
  std::string warnings;
  const std::string bytes = cli::RunDump(options, warnings);

  const smbios::TRawSMBIOSData back = smbios::ParseDump(
      std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "standard output");
  EXPECT_EQ(back.SMBIOSMajorVersion, 3);
  EXPECT_EQ(back.SMBIOSMinorVersion, 4);
  EXPECT_EQ(back.DmiRevision, 1);
  EXPECT_EQ(back.SMBIOSTableData, t.Bytes());
  EXPECT_EQ(bytes.size(), 8 + t.Bytes().size());
}

TEST(DumpCommand, SavesUnderThePolishNameItIsGiven) {
  // Arguments arrive as UTF-8 on every system (on Windows converted from the UTF-16 command
  // line); the file must get exactly that name, not one read in the ANSI code page.
  TableBuilder t;
  t.Add(Structure(1, 0x1B, 0x0100).Byte(0x04, 1).Strings({"Brask"})).End();
  FakeWmi wmi;
  wmi.Objects(u"root\\WMI", {test::RawTablesObject(t.Bytes(), 3, 4)});
  test::TempDir dir;
  const std::u16string name = u"zażółć gęślą jaźń.bin";
  const std::string utf8Path = base::Utf16ToUtf8(dir.path().u16string() + u"/" + name);
  const cli::Options options = cli::ParseOptions({"dump", utf8Path});
  std::string warnings;
  const std::string out = cli::RunDump(options, warnings);

  const auto file = dir.path() / std::filesystem::path(name);
  ASSERT_TRUE(std::filesystem::exists(file)) << out;
  EXPECT_EQ(smbios::LoadDumpFile(file).SMBIOSTableData, t.Bytes());
  EXPECT_EQ(out, utf8Path + ": " + std::to_string(t.Size()) + " bytes, SMBIOS 3.4\n");
  // Nothing else went into the folder (a mangled name beside the right one).
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace brask::cli
