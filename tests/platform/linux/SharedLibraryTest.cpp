#include "platform/linux/SharedLibrary.h"

#include <gtest/gtest.h>

#include "base/Error.h"

namespace brask::platform::os_linux {
namespace {

// zlib is a library every machine of ours has, and it names its own version.
TEST(SharedLibrary, GivesTheFunctionsOfALibraryLoadedWhenAsked) {
  const SharedLibrary zlib("libz.so.1");
  const auto version = zlib.Get<const char*()>("zlibVersion");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(std::string(version()).substr(0, 2), "1.");
}

TEST(SharedLibrary, AMissingLibraryOrFunctionIsAnErrorNamingIt) {
  try {
    SharedLibrary("libbrask-no-such-library.so.9");
    FAIL() << "no error";
  } catch (const base::Error& e) {
    EXPECT_NE(std::string(e.what()).find("libbrask-no-such-library.so.9"), std::string::npos)
        << e.what();
  }
  const SharedLibrary zlib("libz.so.1");
  try {
    zlib.Get<void()>("noSuchFunction");
    FAIL() << "no error";
  } catch (const base::Error& e) {
    EXPECT_NE(std::string(e.what()).find("noSuchFunction"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("libz.so.1"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace brask::platform::os_linux
