// A settings file that is no regular file (a FIFO, a link to one, a device) would block its
// reader until someone writes to it, and the window's save with it: it is refused at once with
// a message naming it and what it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "base/Error.h"
#include "delivery/InventorySettings.h"
#include "support/Fixtures.h"

namespace brask::delivery {
namespace {

namespace fs = std::filesystem;

TEST(SettingsFile, ThatIsNoRegularFileIsRefusedAtOnce) {
  test::TempDir temp;
  const fs::path fifo = temp.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    const char* what;
    fs::path target;  // what BraskSerwis.ini is a link to; empty: the FIFO itself is the file
    const char* kind;
  } cases[] = {
      {"a FIFO", {}, "a FIFO"},
      {"a link to a FIFO", fifo, "a FIFO"},
      {"a link to a device", "/dev/null", "a character device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = temp.path() / "BraskSerwis.ini";
    fs::remove(file);
    if (c.target.empty())
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    else
      fs::create_symlink(c.target, file);
    auto reading = std::async(std::launch::async, [&file]() -> std::string {
      try {
        ReadInventorySettings(file);
        return "read";
      } catch (const base::Error& e) {
        return e.what();
      }
    });
    if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << "still reading after 5 s";
      // A writer that comes and goes lets the blocked open and read end.
      ::close(::open(c.target.empty() ? file.c_str() : c.target.c_str(), O_RDWR));
    }
    EXPECT_EQ(reading.get(), "Cannot read the settings file \"" + file.string() +
                                 "\". It is not a regular file but " + c.kind);
  }
}

}  // namespace
}  // namespace brask::delivery
