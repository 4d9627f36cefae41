// `brask dump -`: this machine's table as the 8-byte-header dump on standard output, the form
// in which a privileged copy of brask hands the table to the window.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/Commands.h"
#include "smbios/DumpFile.h"
#include "support/FakeWmi.h"
#include "support/TableBuilder.h"

namespace brask {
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
  std::ostringstream out, warnings;
  cli::RunDump(options, out, warnings);

  const std::string bytes = out.str();
  const TRawSMBIOSData back = ParseDump(
      std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "standard output");
  EXPECT_EQ(back.SMBIOSMajorVersion, 3);
  EXPECT_EQ(back.SMBIOSMinorVersion, 4);
  EXPECT_EQ(back.DmiRevision, 1);
  EXPECT_EQ(back.SMBIOSTableData, t.Bytes());
  EXPECT_EQ(bytes.size(), 8 + t.Bytes().size());
}

}  // namespace
}  // namespace brask
