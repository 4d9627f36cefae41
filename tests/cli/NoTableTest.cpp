// A machine whose firmware shows no SMBIOS table (a virtual machine without one): report, label
// and structures print what the window shows and one warning that says where the system was
// asked; dump saves nothing and fails.
#include <gtest/gtest.h>

#include "base/Error.h"
#include "cli/Commands.h"
#include "platform/FirmwareTables.h"
#include "support/FakeWmi.h"
#include "support/Fixtures.h"

namespace brask::cli {
namespace {

using test::FakeWmi;

std::string Warning() {
  return "brask: warning: this machine's firmware shows no SMBIOS table (looked in " +
         platform::FirmwareTablesPlace() + ")\n";
}

TEST(NoTable, TheSystemIsNamedWhereItWasAsked) {
#ifdef _WIN32
  EXPECT_EQ(platform::FirmwareTablesPlace(), "WMI's MSSmBios_RawSMBiosTables in root\\WMI");
#else
  EXPECT_EQ(platform::FirmwareTablesPlace(), "/sys/firmware/dmi/tables");
#endif
}

TEST(NoTable, CommandsWarnOnceAndPrintWhatTheWindowShows) {
  FakeWmi wmi;
  wmi.Objects(u"root\\WMI", {});  // no MSSmBios_RawSMBiosTables instance
  wmi.Objects(u"root\\CIMV2", {});
  const struct {
    const char* name;
    std::string (*run)(const cli::Options&, std::string&);
    std::string firstLines;  // the beginning of the output
  } commands[] = {
      {"label", &cli::RunLabel, "Nie wykryto.\nNie wykryto.\nKarta graficzna: \n"},
      {"report", &cli::RunReport, "System Information\n"},
      {"structures", &cli::RunStructures, "SMBIOS 0.0, 0 bytes, 0 structures\nposition  type"},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    std::string warnings;
    const std::string out = c.run(cli::Options{}, warnings);
    EXPECT_EQ(warnings, Warning());
    EXPECT_EQ(out.substr(0, c.firstLines.size()), c.firstLines);
  }
}

TEST(NoTable, DumpSavesNothing) {
  FakeWmi wmi;
  wmi.Objects(u"root\\WMI", {});
  test::TempDir dir;
  const auto file = (dir.path() / "table.bin").string();
  for (const std::string& target : {std::string("-"), file}) {
    SCOPED_TRACE(target);
    cli::Options options;
    options.command = "dump";
    options.positional = {target};
    std::string warnings;
    try {
      cli::RunDump(options, warnings);
      ADD_FAILURE() << "no error";
    } catch (const base::Error& e) {
      EXPECT_EQ(std::string(e.what()), "this machine's firmware shows no SMBIOS table (looked in " +
                                           platform::FirmwareTablesPlace() + "): nothing saved");
    }
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

}  // namespace
}  // namespace brask::cli
