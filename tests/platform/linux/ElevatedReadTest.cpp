// The table reader on a machine whose tables the user may not read: it has brask read them with
// the administrator's rights and decodes that as if it had read them itself; when that gives no
// good table, the user sees the error as before. A fake pkexec stands in for the real one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "base/Error.h"
#include "platform/linux/ElevatedTableDump.h"
#include "platform/linux/Wmi.h"
#include "smbios/DumpFile.h"
#include "smbios/uSmbiosReader.h"
#include "support/FakePkexec.h"
#include "support/FakeWmi.h"
#include "support/TableBuilder.h"

namespace brask::smbios {
namespace {

using platform::os_linux::ScopedElevationCommand;
using test::FakePkexec;
using test::FakeWmi;
using test::RawTablesObject;

const char kDenied[] =
    "Cannot read /sys/firmware/dmi/tables/DMI: Permission denied. The firmware tables can only "
    "be read by root: run the program as root (sudo).";

TRawSMBIOSData Table() {
  test::TableBuilder t;
  t.Add(test::Structure(1, 0x1B, 0x0100).Byte(0x05, 1).Strings({"ThinkPad T480"}))
      .Add(test::Structure(4, 0x30, 0x0400).Byte(0x10, 1).Strings({"Core i5-8350U"}))
      .End();
  TRawSMBIOSData data = t.Data(3, 1);
  data.DmiRevision = 2;
  return data;
}

std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const base::AccessDenied& e) {
    return std::string("AccessDenied: ") + e.what();
  } catch (const std::exception& e) {
    return std::string("other: ") + e.what();
  }
  return "no error";
}

TEST(ElevatedRead, TheAdministratorsTableReadsAsIfReadDirectly) {
  FakeWmi direct;
  direct.Objects(u"root\\WMI", {RawTablesObject(Table().SMBIOSTableData, 3, 1, 2)});
  const TSmbiosReader expected(true);

  FakeWmi wmi;
  wmi.state().denied[u"root\\WMI"] = kDenied;
  FakePkexec pkexec;
  pkexec.Answer(SerializeDump(Table()));
  const ScopedElevationCommand scope(pkexec.Program(), pkexec.InstalledBrask());
  const TSmbiosReader r(true);

  EXPECT_EQ(pkexec.Arguments(),
            (std::vector<std::string>{pkexec.InstalledBrask().string(), "dump", "-"}));
  EXPECT_EQ(r.RawData().SMBIOSTableData, expected.RawData().SMBIOSTableData);
  EXPECT_EQ(r.RawData().Length, expected.RawData().Length);
  EXPECT_EQ(r.RawData().DmiRevision, 2);
  EXPECT_EQ(r.SmbiosVersion(), u"3.1");
  EXPECT_EQ(r.DataString(), expected.DataString());
  EXPECT_EQ(r.SMBiosTablesList().size(), 3u);
  EXPECT_EQ(r.SysInfo()->ProductNameStr(), "ThinkPad T480");
  ASSERT_TRUE(r.HasProcessorInfo());
  EXPECT_EQ(r.ProcessorInfo()[0].ProcessorVersionStr(), "Core i5-8350U");
}

TEST(ElevatedRead, ReadableTablesAndOtherErrorsNeverAskForThePassword) {
  FakePkexec pkexec;
  pkexec.Answer(SerializeDump(Table()));
  const ScopedElevationCommand scope(pkexec.Program(), pkexec.InstalledBrask());
  {
    FakeWmi wmi;
    wmi.Objects(u"root\\WMI", {RawTablesObject(Table().SMBIOSTableData, 2, 8)});
    EXPECT_EQ(TSmbiosReader(true).SmbiosVersion(), u"2.8");
  }
  {
    FakeWmi wmi;
    wmi.state().failQuery = "Cannot read /sys/firmware/dmi/tables/DMI: Input/output error.";
    EXPECT_EQ(ErrorOf([] { TSmbiosReader r(true); }),
              "other: Cannot read /sys/firmware/dmi/tables/DMI: Input/output error.");
  }
  EXPECT_EQ(pkexec.Runs(), 0);
}

TEST(ElevatedRead, WithoutAGoodTableTheErrorStaysAsItWas) {
  const std::vector<uint8_t> dump = SerializeDump(Table());
  const std::vector<uint8_t> cutShort(dump.begin(), dump.end() - 5);
  const std::string garbage = "brask: unknown command dump\n";
  struct Case {
    const char* what;
    std::vector<uint8_t> output;
    int status = 0;
    bool pkexecThere = true, braskThere = true, switchedOn = true;
    int runs = 1;
  };
  const std::vector<Case> cases = {
      {"the user cancels", {}, 126},
      {"brask fails", {}, 1},
      {"brask writes garbage", {garbage.begin(), garbage.end()}},
      {"a dump cut short", cutShort},
      {"no pkexec", dump, 0, false, true, true, 0},
      {"no brask", dump, 0, true, false, true, 0},
      {"not switched on (brask itself)", dump, 0, true, true, false, 0},
  };
  for (const Case& c : cases) {
    FakeWmi wmi;
    wmi.state().denied[u"root\\WMI"] = kDenied;
    FakePkexec pkexec;
    pkexec.Answer(c.output, c.status);
    const ScopedElevationCommand scope(
        c.pkexecThere ? pkexec.Program() : pkexec.Folder() / "none",
        c.braskThere ? pkexec.InstalledBrask() : pkexec.Folder() / "none", c.switchedOn);
    EXPECT_EQ(ErrorOf([] { TSmbiosReader r(true); }), std::string("AccessDenied: ") + kDenied)
        << c.what;
    EXPECT_EQ(pkexec.Runs(), c.runs) << c.what;
  }
}

// The real sysfs stand-in over a fake tree whose table file the user may not read. Root reads
// any file, so as root the reader runs in a child that has become nobody.
TEST(ElevatedRead, UnreadableSysfsTableThroughTheRealTableSource) {
  test::TempDir sys;
  const auto tables = sys.path() / "firmware" / "dmi" / "tables";
  std::filesystem::create_directories(tables);
  std::vector<uint8_t> ep(0x18, 0);
  std::copy_n("_SM3_", 5, ep.begin());
  ep[0x06] = 0x18, ep[0x07] = 3, ep[0x08] = 1;
  std::ofstream(tables / "smbios_entry_point", std::ios::binary)
      .write(reinterpret_cast<const char*>(ep.data()), static_cast<std::streamsize>(ep.size()));
  std::ofstream(tables / "DMI", std::ios::binary) << "table bytes only root may read";
  std::filesystem::permissions(tables / "DMI", std::filesystem::perms::none);

  FakePkexec pkexec;
  pkexec.Answer(SerializeDump(Table()));
  std::filesystem::permissions(pkexec.Folder(), std::filesystem::perms::all);  // nobody writes
  const platform::ScopedWmiLocator locator(
      [&] { return platform::os_linux::CreateLinuxWmiLocator(sys.path()); });

  const auto readInChild = [&](bool elevate) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      std::string result;
      if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        result = "setuid";
      } else {
        const ScopedElevationCommand scope(pkexec.Program(), pkexec.InstalledBrask(), elevate);
        std::string read;
        const std::string error = ErrorOf([&] {
          const TSmbiosReader atStart(true);
          const TSmbiosReader forTheReport(true);  // the second read of a window's run
          read = "read " + atStart.SysInfo()->ProductNameStr() + ", " +
                 forTheReport.SysInfo()->ProductNameStr();
        });
        result = error == "no error" ? read : error;
      }
      (void)!::write(fds[1], result.data(), result.size());
      ::_exit(0);
    }
    ::close(fds[1]);
    std::string result;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) result.append(buffer, n);
    ::close(fds[0]);
    ::waitpid(pid, nullptr, 0);
    return result;
  };

  const std::string denied = readInChild(false);
  if (denied == "setuid") GTEST_SKIP() << "cannot drop privileges here";
  EXPECT_EQ(denied.rfind("AccessDenied: Cannot read " + (tables / "DMI").string(), 0), 0u)
      << denied;
  EXPECT_NE(denied.find("run the program as root"), std::string::npos) << denied;
  EXPECT_EQ(pkexec.Runs(), 0);

  EXPECT_EQ(readInChild(true), "read ThinkPad T480, ThinkPad T480");
  EXPECT_EQ(pkexec.Runs(), 1);  // one password for both reads
}

}  // namespace
}  // namespace brask::smbios
