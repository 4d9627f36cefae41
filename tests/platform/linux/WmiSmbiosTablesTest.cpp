// The Linux WMI stand-in answering MSSmBios_RawSMBiosTables from a fake sysfs tree: the
// kernel's two files handed over as they are (what the entry point says is the reader's to
// decode: tests/smbios/KernelTableReadTest.cpp).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "base/Error.h"
#include "base/Utf.h"
#include "platform/FirmwareTables.h"
#include "platform/linux/Wmi.h"
#include "smbios/uSmbiosReader.h"
#include "support/Fixtures.h"
#include "support/TableBuilder.h"

namespace brask::platform::os_linux {
namespace {

using test::Smbios2EntryPoint;
using test::Smbios3EntryPoint;
using test::TempDir;

// The stream closes as the function returns, so the file is complete before a query reads it. An
// empty vector still creates the file, which the case with an empty table relies on.
void WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The byte at offset 05h is 1, the number of the structure's first string, which is how the reader
// arrives at ThinkPad as the product name.
std::vector<uint8_t> Table() {
  test::TableBuilder t;
  t.Add(test::Structure(1, 0x1B, 0x0100).Byte(0x05, 1).Strings({"ThinkPad"})).End();
  return t.Bytes();
}

// The length is taken from Table() itself, so the entry point stays in step when the table
// changes.
std::vector<uint8_t> EntryPoint2() {
  return Smbios2EntryPoint(2, 8, 0x28, static_cast<uint16_t>(Table().size()));
}

// Each SysTree has a temporary directory of its own in place of sysfs, so cases cannot see each
// other's files. Query connects afresh on each call, and its result set is used after the local
// services is gone.
struct SysTree {
  TempDir dir;
  std::filesystem::path tables() const { return dir.path() / "firmware/dmi/tables"; }
  std::unique_ptr<WmiObjectSet> Query(std::u16string_view query =
                                          u"SELECT * FROM "
                                          u"MSSmBios_RawSMBiosTables") {
    auto services =
        CreateLinuxWmiLocator(dir.path())->ConnectServer(u"localhost", u"root\\WMI", u"", u"");
    return services->ExecQuery(query, u"WQL", kWbemFlagForwardOnly);
  }
};

// Whatever the files hold, the entry point too: only the reader knows what an entry point is.
TEST(LinuxRawTables, TheFilesAsTheyAre) {
  const struct {
    const char* name;
    std::vector<uint8_t> ep;
    std::vector<uint8_t> table;
  } cases[] = {
      {"SMBIOS 2", EntryPoint2(), Table()},
      {"SMBIOS 3, more table bytes than the entry point allows", Smbios3EntryPoint(3, 5, 0, 20),
       Table()},
      {"no entry point, an empty table", {'X', 'Y', 'Z'}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SysTree sys;
    WriteFile(sys.tables() / "smbios_entry_point", c.ep);
    WriteFile(sys.tables() / "DMI", c.table);
    auto set = sys.Query();
    auto object = set->Next();
    // The object is dereferenced below, so a missing instance has to end the test here.
    ASSERT_TRUE(object);
    EXPECT_EQ(std::get<std::vector<uint8_t>>(object->Get(u"SMBiosData")), c.table);
    EXPECT_EQ(std::get<std::vector<uint8_t>>(object->Get(kEntryPointProperty)), c.ep);
    EXPECT_EQ(std::get<std::u16string>(object->Get(kEntryPointFileProperty)),
              base::Utf8ToUtf16((sys.tables() / "smbios_entry_point").string()));
    EXPECT_EQ(std::get<int64_t>(object->Get(u"Used20CallingMethod")), 0);
    EXPECT_TRUE(object->Has(u"smbiosentrypoint"));
    EXPECT_FALSE(object->Has(u"Size"));  // the entry point's to say
    EXPECT_FALSE(set->Next());
  }
}

// An instance needs both files. With one absent the query still succeeds and yields an empty set,
// whereas a file that is there but cannot be read makes Query throw.
TEST(LinuxRawTables, MissingFilesMeanNoInstance) {
  for (const char* present : {"", "smbios_entry_point", "DMI"}) {
    SysTree sys;
    if (std::string(present) == "smbios_entry_point")
      WriteFile(sys.tables() / present, EntryPoint2());
    if (std::string(present) == "DMI") WriteFile(sys.tables() / present, Table());
    EXPECT_FALSE(sys.Query()->Next()) << "with only: " << present;
  }
}

TEST(LinuxRawTables, ReaderOverTheFakeTree) {
  SysTree sys;
  WriteFile(sys.tables() / "smbios_entry_point",
            Smbios3EntryPoint(3, 0, 1, static_cast<uint32_t>(Table().size())));
  auto table = Table();
  // The seven filler bytes lie past the size given in the entry point. RawData and DataString are
  // expected at Table()'s size, so the reader has to cut there and not at the file's end.
  table.resize(table.size() + 7, 0xAA);  // more than the entry point allows
  WriteFile(sys.tables() / "DMI", table);
  // Has to be in place before the reader is built, since the reader fetches its data in the
  // constructor. The lambda holds sys by reference, so sys is declared first and outlives it.
  ScopedWmiLocator scope([&] { return CreateLinuxWmiLocator(sys.dir.path()); });
  smbios::TSmbiosReader r(true);
  EXPECT_EQ(r.SmbiosVersion(), u"3.0");
  EXPECT_EQ(r.RawData().DmiRevision, 1);
  EXPECT_EQ(r.RawData().SMBIOSTableData, Table());
  EXPECT_EQ(r.SysInfo()->ProductNameStr(), "ThinkPad");
  EXPECT_EQ(r.DataString().size(), Table().size());
}

TEST(LinuxRawTables, ReaderSaysWhichFileHoldsNoEntryPoint) {
  SysTree sys;
  WriteFile(sys.tables() / "smbios_entry_point", {'X', 'Y', 'Z'});
  WriteFile(sys.tables() / "DMI", Table());
  ScopedWmiLocator scope([&] { return CreateLinuxWmiLocator(sys.dir.path()); });
  try {
    smbios::TSmbiosReader r(true);
    FAIL() << "no error";
  } catch (const base::Error& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot read " +
                                         (sys.tables() / "smbios_entry_point").string() +
                                         ": it is not an SMBIOS entry point (no \"_SM_\" or "
                                         "\"_SM3_\" anchor)");
  }
}

// As root, permission bits do not stop a read: drop to an unprivileged user in a child.
TEST(LinuxRawTables, UnreadableTableSaysWhatToDo) {
  SysTree sys;
  WriteFile(sys.tables() / "smbios_entry_point", EntryPoint2());
  WriteFile(sys.tables() / "DMI", Table());
  // Only the owner may read DMI, while the entry point stays readable, so the refusal has to come
  // from DMI.
  std::filesystem::permissions(sys.tables() / "DMI", std::filesystem::perms::owner_read);
  std::filesystem::permissions(sys.tables() / "smbios_entry_point", std::filesystem::perms::all);
  // Opens each folder from tables up to and including the temporary directory, so the unprivileged
  // user is refused at the file itself and not on the way to it.
  for (auto p = sys.tables(); p != sys.dir.path().parent_path(); p = p.parent_path())
    std::filesystem::permissions(p, std::filesystem::perms::all);

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // Giving up root for good would spoil the test process, so a child does it. The child leaves
  // through _exit, which runs no destructors, so the temporary directory stays for the parent to
  // remove.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(fds[0]);
    std::string message = "no error";
    // The group goes first: after setuid the process no longer has the right to change it.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) message = "setuid";
    try {
      sys.Query();
    } catch (const std::exception& e) {
      message = e.what();
    }
    (void)!::write(fds[1], message.data(), message.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  // Reading ends once no write end is open: the parent has just closed its copy, and the child's
  // goes with _exit. Without the parent's close the loop would wait forever.
  std::string message;
  char buffer[512];
  ssize_t n;
  while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) message.append(buffer, n);
  ::close(fds[0]);
  ::waitpid(pid, nullptr, 0);
  if (message == "setuid") GTEST_SKIP() << "cannot drop privileges here";
  EXPECT_NE(message.find((sys.tables() / "DMI").string()), std::string::npos) << message;
  EXPECT_NE(message.find("Permission denied"), std::string::npos) << message;
  EXPECT_NE(message.find("root"), std::string::npos) << message;
}

TEST(LinuxWmi, ConnectionAndQueryErrors) {
  SysTree sys;
  auto locator = CreateLinuxWmiLocator(sys.dir.path());
  // Turns the exception into its text. A call that does not throw gives "no error", which contains
  // none of the texts searched for, so the check fails.
  const auto message = [](const std::function<void()>& f) -> std::string {
    try {
      f();
    } catch (const base::Error& e) {
      return e.what();
    }
    return "no error";
  };
  EXPECT_NE(message([&] {
              locator->ConnectServer(u"SERWIS-PC", u"root\\WMI", u"u", u"p");
            }).find("only available on Windows"),
            std::string::npos);
  EXPECT_NE(message([&] {
              locator->ConnectServer(u"localhost", u"root\\nothing", u"", u"");
            }).find("WBEM_E_INVALID_NAMESPACE"),
            std::string::npos);
  // sys holds no files here: the class, the column and the kind of statement are refused because
  // of the query itself.
  EXPECT_NE(
      message([&] { sys.Query(u"SELECT * FROM Win32_Nothing"); }).find("WBEM_E_INVALID_CLASS"),
      std::string::npos);
  EXPECT_NE(message([&] {
              sys.Query(u"SELECT SMBiosData,Colour FROM MSSmBios_RawSMBiosTables");
            }).find("Colour"),
            std::string::npos);
  EXPECT_NE(message([&] {
              sys.Query(u"DELETE FROM MSSmBios_RawSMBiosTables");
            }).find("WBEM_E_INVALID_QUERY"),
            std::string::npos);
  // An empty server name is accepted like localhost, so the call gets as far as ExecQuery, which
  // refuses the language SQL.
  EXPECT_NE(message([&] {
              locator->ConnectServer(u"", u"root\\WMI", u"", u"")
                  ->ExecQuery(u"SELECT * FROM MSSmBios_RawSMBiosTables", u"SQL", 32);
            }).find("SQL"),
            std::string::npos);
}

TEST(LinuxWmi, ObjectsCarryOnlyTheSelectedProperties) {
  SysTree sys;
  WriteFile(sys.tables() / "smbios_entry_point", EntryPoint2());
  WriteFile(sys.tables() / "DMI", Table());
  auto object =
      sys.Query(u"select smbiosdata,  Used20CallingMethod from MSSmBios_RawSMBiosTables")->Next();
  ASSERT_TRUE(object);
  EXPECT_EQ(std::get<std::vector<uint8_t>>(object->Get(u"SMBiosData")), Table());
  EXPECT_EQ(std::get<int64_t>(object->Get(u"used20callingmethod")), 0);
  EXPECT_FALSE(object->Has(kEntryPointProperty));
  // Get throws for a property that was not selected, so code that cannot be sure of one has to ask
  // Has first.
  EXPECT_THROW(object->Get(kEntryPointProperty), base::Error);
}

}  // namespace
}  // namespace brask::platform::os_linux
