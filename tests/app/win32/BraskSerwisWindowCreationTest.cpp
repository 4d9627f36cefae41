// A main window whose controls cannot be made: the error leaves the constructor, and no window
// is left behind that would send the error box's messages to the object that never was.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/win32/BraskSerwisWindow.h"
#include "base/Error.h"

namespace brask::app::win32 {
namespace {

// While it lives, the system refuses to create windows of one class on this thread (a CBT hook
// that vetoes HCBT_CREATEWND), as it may when it runs out of window handles or memory.
class RefuseWindowsOfClass {
 public:
  explicit RefuseWindowsOfClass(std::wstring className) {
    refused_ = std::move(className);
    refusals_ = 0;
    hook_ = ::SetWindowsHookExW(WH_CBT, &Hook, nullptr, ::GetCurrentThreadId());
  }
  ~RefuseWindowsOfClass() {
    if (hook_ != nullptr) ::UnhookWindowsHookEx(hook_);
  }
  RefuseWindowsOfClass(const RefuseWindowsOfClass&) = delete;
  RefuseWindowsOfClass& operator=(const RefuseWindowsOfClass&) = delete;

  bool Installed() const { return hook_ != nullptr; }
  static int Refusals() { return refusals_; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
      wchar_t name[64] = {};
      ::GetClassNameW(reinterpret_cast<HWND>(wParam), name, 64);
      if (::lstrcmpiW(name, refused_.c_str()) == 0) {
        ++refusals_;
        return 1;  // not created: CreateWindowEx returns null
      }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static inline std::wstring refused_;
  static inline int refusals_ = 0;
  HHOOK hook_ = nullptr;
};

TEST(BraskSerwisWindowCreation, AControlThatCannotBeMadeLeavesNoWindowBehind) {
  const HWND probe =
      ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  if (probe == nullptr) GTEST_SKIP() << "no display for windows (run under Xvfb)";
  ::DestroyWindow(probe);

  std::string message;
  {
    // The edit boxes come after the tabs, the pages and the button: most controls exist.
    const RefuseWindowsOfClass refuse(L"Edit");
    ASSERT_TRUE(refuse.Installed());
    try {
      BraskSerwisWindow window(::GetModuleHandleW(nullptr));
      ADD_FAILURE() << "the window was made without its edit boxes";
    } catch (const base::Error& e) {
      message = e.what();
    }
    EXPECT_EQ(RefuseWindowsOfClass::Refusals(), 1);
  }
  EXPECT_EQ(message, "Cannot create the window's controls");

  // The error box that shows the message runs a message loop: no window of the failed object
  // may be there to receive its messages, and no quit message may end the box at once.
  const HWND left = ::FindWindowW(L"TBraskSerwisMenu", nullptr);
  EXPECT_EQ(left, nullptr) << "the main window outlived its object";
  if (left != nullptr) {  // keep the tests that follow safe from it
    ::SetWindowLongPtrW(left, GWLP_USERDATA, 0);
    ::DestroyWindow(left);
  }
  MSG quit;
  EXPECT_FALSE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));

  // Once the system lets it, the window is made as usual.
  BraskSerwisWindow window(::GetModuleHandleW(nullptr));
  EXPECT_NE(window.Control(u"Szczegoly"), nullptr);
}

}  // namespace
}  // namespace brask::app::win32
