// The memo over a real edit control: lines in, lines out, and what the control shows.
#include <gtest/gtest.h>
#include <windows.h>

#include "app/win32/Components.h"

namespace brask::app::win32 {
namespace {

class MemoControl : public testing::Test {
 protected:
  void SetUp() override {
    memo_.handle = ::CreateWindowExW(0, L"EDIT", L"", ES_MULTILINE | ES_READONLY, 0, 0, 100, 100,
                                     nullptr, nullptr, nullptr, nullptr);
    if (memo_.handle == nullptr) GTEST_SKIP() << "no display for windows (run under Xvfb)";
  }
  void TearDown() override {
    if (memo_.handle) ::DestroyWindow(memo_.handle);
  }
  Win32Memo memo_;
};

TEST_F(MemoControl, KeepsTheLinesAndShowsThemJoinedByCrLf) {
  memo_.SetText(u"Pobieram szczegółowe informacje. Proszę czekać...");
  memo_.Clear();
  EXPECT_EQ(WindowText(memo_.handle), u"");
  // An empty line is a line, also the last one added.
  memo_.AddLines({u"System", u"", u"NAME: A", u"TYPE: B", u""});
  memo_.AddLines({u"End"});
  EXPECT_EQ(memo_.Lines(),
            (std::vector<std::u16string>{u"System", u"", u"NAME: A", u"TYPE: B", u"", u"End"}));
  EXPECT_EQ(WindowText(memo_.handle), u"System\r\n\r\nNAME: A\r\nTYPE: B\r\n\r\nEnd");
}

TEST_F(MemoControl, HoldsAReportLongerThanAnEditBoxsDefaultLimit) {
  ::SendMessageW(memo_.handle, EM_SETLIMITTEXT, 0, 0);
  std::vector<std::u16string> lines(4000, u"Memory Device: 0123456789 0123456789 0123456789");
  memo_.AddLines(lines);
  EXPECT_EQ(WindowText(memo_.handle).size(), 4000 * (lines[0].size() + 2) - 2);
}

}  // namespace
}  // namespace brask::app::win32
