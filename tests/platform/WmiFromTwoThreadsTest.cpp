// The window asks WMI for its label lines while its worker asks it for the machine's facts: the
// tests' locator must answer both at once, or the window's tests corrupt their own heap (as they
// once did under Wine, now and then).
#include <gtest/gtest.h>

#include <thread>

#include "platform/Wmi.h"
#include "support/FakeWmi.h"

namespace brask::platform {
namespace {

TEST(WmiOfTheTests, AnswersTwoThreadsAtOnceAndLogsEveryCall) {
  test::FakeWmi wmi;
  wmi.Objects(u"root\\WMI", {test::WmiProperties{{u"Active", true}}});
  constexpr int kCalls = 2000;
  // Namespaces with objects and without, as the two threads of a window ask them.
  const auto ask = [](std::u16string nameSpace) {
    for (int i = 0; i < kCalls; ++i) {
      const auto services = CreateWmiLocator()->ConnectServer(u"localhost", nameSpace, u"", u"");
      services->ExecQuery(u"SELECT * FROM Win32_Battery", u"WQL", kWbemFlagForwardOnly);
    }
  };
  std::thread window(ask, u"root\\WMI"), worker(ask, u"root\\CIMV2");
  window.join();
  worker.join();
  EXPECT_EQ(wmi.state().locatorsCreated, 2 * kCalls);
  EXPECT_EQ(wmi.state().connects.size(), size_t{2 * kCalls});
  EXPECT_EQ(wmi.state().queries.size(), size_t{2 * kCalls});
}

}  // namespace
}  // namespace brask::platform
