// The Linux WMI stand-in answering MSSmBios_RawSMBiosTables from a fake sysfs tree.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "base/Error.h"
#include "platform/linux/Wmi.h"
#include "smbios/uSmbiosReader.h"
#include "support/Fixtures.h"
#include "support/TableBuilder.h"

namespace brask::platform {
namespace {

using test::TempDir;

void WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> Table() {
  test::TableBuilder t;
  t.Add(test::Structure(1, 0x1B, 0x0100).Byte(0x05, 1).Strings({"ThinkPad"})).End();
  return t.Bytes();
}

// "_SM_": the table's exact length at 16h.
std::vector<uint8_t> EntryPoint2(uint8_t major, uint8_t minor, uint8_t bcdRevision,
                                 size_t length = Table().size()) {
  std::vector<uint8_t> ep(0x1F, 0);
  std::copy_n("_SM_", 4, ep.begin());
  ep[0x05] = 0x1F, ep[0x06] = major, ep[0x07] = minor;
  std::copy_n("_DMI_", 5, ep.begin() + 0x10);
  ep[0x16] = static_cast<uint8_t>(length), ep[0x17] = static_cast<uint8_t>(length >> 8);
  ep[0x1E] = bcdRevision;
  return ep;
}

// "_SM3_": the table's maximum size at 0Ch.
std::vector<uint8_t> EntryPoint3(uint8_t major, uint8_t minor, uint8_t docRevision,
                                 uint32_t maximum = static_cast<uint32_t>(Table().size())) {
  std::vector<uint8_t> ep(0x18, 0);
  std::copy_n("_SM3_", 5, ep.begin());
  ep[0x06] = 0x18, ep[0x07] = major, ep[0x08] = minor, ep[0x09] = docRevision;
  for (int i = 0; i < 4; ++i) ep[0x0C + i] = static_cast<uint8_t>(maximum >> (8 * i));
  return ep;
}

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

TEST(LinuxRawTables, EntryPointVersionsAndTheTable) {
  struct Case {
    std::vector<uint8_t> ep;
    int64_t major, minor, revision;
  };
  for (const auto& c :
       {Case{EntryPoint2(2, 7, 0x27), 2, 7, 0x27}, Case{EntryPoint3(3, 2, 1), 3, 2, 1}}) {
    SysTree sys;
    WriteFile(sys.tables() / "smbios_entry_point", c.ep);
    WriteFile(sys.tables() / "DMI", Table());
    auto set = sys.Query();
    auto object = set->Next();
    ASSERT_TRUE(object);
    EXPECT_EQ(std::get<int64_t>(object->Get(u"SMBIOSMajorVersion")), c.major);
    EXPECT_EQ(std::get<int64_t>(object->Get(u"SMBIOSMinorVersion")), c.minor);
    EXPECT_EQ(std::get<int64_t>(object->Get(u"DmiRevision")), c.revision);
    EXPECT_EQ(std::get<int64_t>(object->Get(u"Used20CallingMethod")), 0);
    EXPECT_EQ(std::get<int64_t>(object->Get(u"Size")), static_cast<int64_t>(Table().size()));
    EXPECT_EQ(std::get<std::vector<uint8_t>>(object->Get(u"SMBiosData")), Table());
    EXPECT_FALSE(set->Next());
  }
}

// The kernel's DMI file holds the table as the entry point gives it, or for SMBIOS 3 (whose
// entry point gives a maximum) only up to End-of-Table: the table handed over is what the file
// holds, and never more than the entry point allows.
TEST(LinuxRawTables, TheTableIsWhatTheFileHoldsUpToTheEntryPointsLength) {
  const size_t size = Table().size();
  const struct {
    const char* name;
    std::vector<uint8_t> ep;
    size_t fileBytes;
    size_t handedOver;
  } cases[] = {
      {"SMBIOS 3 maximum above the table", EntryPoint3(3, 5, 0, 5809), size, size},
      {"SMBIOS 3 maximum below what the file holds", EntryPoint3(3, 5, 0, 20), size, 20},
      {"SMBIOS 2 length below what the file holds", EntryPoint2(2, 8, 0x28, size), size + 16, size},
      {"SMBIOS 2 length above what the file holds", EntryPoint2(2, 8, 0x28, size + 16), size, size},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SysTree sys;
    auto table = Table();
    table.resize(c.fileBytes, 0xAA);
    WriteFile(sys.tables() / "smbios_entry_point", c.ep);
    WriteFile(sys.tables() / "DMI", table);
    auto object = sys.Query()->Next();
    ASSERT_TRUE(object);
    EXPECT_EQ(std::get<int64_t>(object->Get(u"Size")), static_cast<int64_t>(c.handedOver));
    table.resize(c.handedOver);
    EXPECT_EQ(std::get<std::vector<uint8_t>>(object->Get(u"SMBiosData")), table);
  }
}

TEST(LinuxRawTables, MissingFilesMeanNoInstance) {
  for (const char* present : {"", "smbios_entry_point", "DMI"}) {
    SysTree sys;
    if (std::string(present) == "smbios_entry_point")
      WriteFile(sys.tables() / present, EntryPoint2(2, 8, 0x28));
    if (std::string(present) == "DMI") WriteFile(sys.tables() / present, Table());
    EXPECT_FALSE(sys.Query()->Next()) << "with only: " << present;
  }
}

TEST(LinuxRawTables, ReaderOverTheFakeTree) {
  SysTree sys;
  WriteFile(sys.tables() / "smbios_entry_point", EntryPoint3(3, 0, 0));
  WriteFile(sys.tables() / "DMI", Table());
  ScopedWmiLocator scope([&] { return CreateLinuxWmiLocator(sys.dir.path()); });
  TSmbiosReader r(true);
  EXPECT_EQ(r.SmbiosVersion(), u"3.0");
  EXPECT_EQ(r.SysInfo()->ProductNameStr(), "ThinkPad");
  EXPECT_EQ(r.DataString().size(), Table().size());
}

TEST(LinuxRawTables, UnknownEntryPointIsAnErrorNamingTheFile) {
  SysTree sys;
  WriteFile(sys.tables() / "smbios_entry_point", {'X', 'Y', 'Z'});
  WriteFile(sys.tables() / "DMI", Table());
  try {
    sys.Query();
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("smbios_entry_point"), std::string::npos) << e.what();
  }
}

// As root, permission bits do not stop a read: drop to an unprivileged user in a child.
TEST(LinuxRawTables, UnreadableTableSaysWhatToDo) {
  SysTree sys;
  WriteFile(sys.tables() / "smbios_entry_point", EntryPoint2(2, 8, 0x28));
  WriteFile(sys.tables() / "DMI", Table());
  std::filesystem::permissions(sys.tables() / "DMI", std::filesystem::perms::owner_read);
  std::filesystem::permissions(sys.tables() / "smbios_entry_point", std::filesystem::perms::all);
  for (auto p = sys.tables(); p != sys.dir.path().parent_path(); p = p.parent_path())
    std::filesystem::permissions(p, std::filesystem::perms::all);

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(fds[0]);
    std::string message = "no error";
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
  const auto message = [](const std::function<void()>& f) -> std::string {
    try {
      f();
    } catch (const Error& e) {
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
  EXPECT_NE(
      message([&] { sys.Query(u"SELECT * FROM Win32_Nothing"); }).find("WBEM_E_INVALID_CLASS"),
      std::string::npos);
  EXPECT_NE(message([&] {
              sys.Query(u"SELECT Size,Colour FROM MSSmBios_RawSMBiosTables");
            }).find("Colour"),
            std::string::npos);
  EXPECT_NE(message([&] {
              sys.Query(u"DELETE FROM MSSmBios_RawSMBiosTables");
            }).find("WBEM_E_INVALID_QUERY"),
            std::string::npos);
  EXPECT_NE(message([&] {
              locator->ConnectServer(u"", u"root\\WMI", u"", u"")
                  ->ExecQuery(u"SELECT * FROM MSSmBios_RawSMBiosTables", u"SQL", 32);
            }).find("SQL"),
            std::string::npos);
}

TEST(LinuxWmi, ObjectsCarryOnlyTheSelectedProperties) {
  SysTree sys;
  WriteFile(sys.tables() / "smbios_entry_point", EntryPoint2(2, 8, 0x28));
  WriteFile(sys.tables() / "DMI", Table());
  auto object =
      sys.Query(u"select size,  SMBIOSMajorVersion from MSSmBios_RawSMBiosTables")->Next();
  ASSERT_TRUE(object);
  EXPECT_EQ(std::get<int64_t>(object->Get(u"Size")), static_cast<int64_t>(Table().size()));
  EXPECT_EQ(std::get<int64_t>(object->Get(u"smbiosmajorversion")), 2);
  EXPECT_THROW(object->Get(u"SMBiosData"), Error);
}

}  // namespace
}  // namespace brask::platform
