// What brask send says, run as the technician runs it: one warning line for a password that
// would travel unencrypted, no password in any line however the address is spelt, and libcurl
// loaded by a send alone: without it every other command works, and a send names it.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sched.h>
#include <sys/mount.h>

#include <fstream>

#include "robust/RunProgram.h"
#include "support/Fixtures.h"

namespace brask::test {
namespace {

// Port 1 of this machine: nobody listens there.
const std::string kNobody = "127.0.0.1:1/ocsinventory";

std::filesystem::path SavedDocument(const TempDir& dir) {
  const auto file = dir.path() / "saved.xml";
  std::ofstream(file, std::ios::binary)
      << "<?xml version=\"1.0\"?>\n<REQUEST><DEVICEID>PC-2026-01-02-03-04-05</DEVICEID>"
         "<QUERY>INVENTORY</QUERY></REQUEST>\n";
  return file;
}

ProgramResult Send(const std::string& server, const std::filesystem::path& document) {
  ProgramSetup setup;
  setup.environment = {"LC_ALL=C", "BRASK_SERVER_PASSWORD=tajne"};
  setup.timeoutSeconds = 30;
  return RunProgram(BRASK_CLI_PATH, {"send", "--server", server, "--file", document.string()},
                    setup);
}

TEST(BraskSend, WarnsOnceOfAPasswordOverPlainHttp) {
  TempDir dir;
  const auto document = SavedDocument(dir);
  const ProgramResult run = Send("http://technik@" + kNobody, document);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "brask: warning: the password for http://" + kNobody +
                " travels unencrypted over http://; an https:// address keeps it from others on "
                "the way\nbrask: cannot send to http://" +
                kNobody + ": connection refused: nothing listens on that port\n");
  const ProgramResult secure = Send("https://technik@" + kNobody, document);
  EXPECT_EQ(secure.err.find("warning"), std::string::npos) << secure.err;
}

TEST(BraskSend, NeverShowsAPassword) {
  TempDir dir;
  const auto document = SavedDocument(dir);
  for (const std::string& server :
       {"http://technik:tajne@" + kNobody, "http:/technik:tajne@" + kNobody,
        "http:///technik:tajne@" + kNobody, "technik:tajne@" + kNobody,
        "http:\\\\technik:tajne@" + kNobody, std::string("http://technik:tajne@127.0.0.1:1/a b")}) {
    SCOPED_TRACE(server);
    const ProgramResult run = Send(server, document);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.find("tajne"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("cannot send to "), std::string::npos) << run.err;
  }
}

// The file the loader opens for libcurl, found the way it finds it.
std::string CurlFile() {
  void* curl = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (curl == nullptr) return {};
  link_map* map = nullptr;
  std::string file;
  if (::dlinfo(curl, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr) file = map->l_name;
  ::dlclose(curl);
  return file;
}

TEST(BraskSend, OnlyASendNeedsLibcurl) {
  if (!HaveFixtures()) GTEST_SKIP() << "no real tables in " << FixtureDir();
  static const std::string curl = CurlFile();
  ASSERT_FALSE(curl.empty()) << "no libcurl.so.4 on this machine";
  ProgramSetup setup;
  setup.timeoutSeconds = 30;
  // A mount namespace of the program's own in which the library is an empty file.
  setup.inChild = [] {
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("/dev/null", curl.c_str(), nullptr, MS_BIND, nullptr) == 0;
  };
  const std::string table = Fixture("VMWare.bin").string();
  for (const char* command : {"report", "json", "label", "structures"}) {
    SCOPED_TRACE(command);
    const ProgramResult run = RunProgram(BRASK_CLI_PATH, {command, "--from", table}, setup);
    if (run.exitCode == kSetupFailed)
      GTEST_SKIP() << "hiding libcurl needs a mount namespace of its own (root, not in a chroot)";
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
  }
  TempDir dir;
  const ProgramResult send = RunProgram(
      BRASK_CLI_PATH,
      {"send", "--server", "http://" + kNobody, "--file", SavedDocument(dir).string()}, setup);
  EXPECT_EQ(send.exitCode, 1);
  EXPECT_EQ(send.err.rfind("brask: cannot send to http://" + kNobody +
                               ": Cannot load the library libcurl.so.4: ",
                           0),
            0u)
      << send.err;
}

}  // namespace
}  // namespace brask::test
