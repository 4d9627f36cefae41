#include "app/win32/Components.h"

#include <commctrl.h>

#include "base/Utf.h"
#include "platform/Console.h"
#include "platform/ProgramFile.h"

namespace brask::app::win32 {

namespace {

const wchar_t* Wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

std::u16string Joined(const std::vector<std::u16string>& lines) {
  std::u16string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The separator goes before every line but the first: "a" and "b" give "a\r\nb", with no break
    // at the end.
    if (i > 0) text += u"\r\n";
    text += lines[i];
  }
  return text;
}

}  // namespace

std::u16string WindowText(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  // GetWindowTextW counts the terminator in its limit, hence the extra unit. The copied count sets
  // the final size, because GetWindowTextLengthW may report more than the text holds.
  const int copied = ::GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()), length + 1);
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

void SetWindowText(HWND window, std::u16string_view text) {
  ::SetWindowTextW(window, Wide(std::u16string(text)));
}

void Win32Memo::Clear() {
  lines_.clear();
  Show();
}

void Win32Memo::SetText(std::u16string_view line) {
  lines_.clear();
  // An empty line leaves the list empty, so Lines() returns nothing rather than one blank entry.
  if (!line.empty()) lines_.emplace_back(line);
  Show();
}

void Win32Memo::AddLines(const std::vector<std::u16string>& lines) {
  lines_.insert(lines_.end(), lines.begin(), lines.end());
  Show();
}

void Win32Memo::Show() {
  // One text for the whole report: a line at a time would redraw thousands of times.
  SetWindowText(handle, Joined(lines_));
}

int Win32PageControl::ActivePageIndex() const {
  return static_cast<int>(::SendMessageW(handle, TCM_GETCURSEL, 0, 0));
}

void Win32PageControl::SetActivePageIndex(int index) {
  ::SendMessageW(handle, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  // TCM_SETCURSEL sends no TCN_SELCHANGE, so the page switch has to be requested here.
  if (onShowPage) onShowPage(index);
}

std::u16string Win32TabCaption::Text() const {
  wchar_t buffer[256] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = buffer;
  item.cchTextMax = 256;
  ::SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return std::u16string(reinterpret_cast<const char16_t*>(buffer));
}

void Win32Form::ShowError(std::u16string_view message) {
  if (onError)
    onError(message);
  else
    ShowErrorBox(handle, message);
}

Win32Form::~Win32Form() {
  // A send still running (the window was closed by its frame) ends within its bounds.
  if (worker_.joinable()) worker_.join();
}

void Win32Form::RunInBackground(std::function<void()> work, std::function<void()> done) {
  // Assigning to a joinable std::thread terminates the program, so an earlier worker is waited for
  // first, blocking the caller.
  if (worker_.joinable()) worker_.join();
  done_ = std::move(done);
  worker_ = std::thread([this, work = std::move(work)] {
    work();
    ::PostMessageW(handle, kBackgroundDone, 0, 0);  // dropped when the window is gone
  });
}

void Win32Form::ShowWarning(std::u16string_view message) {
  platform::WriteStderr("BraskSerwis: warning: " + base::Utf16ToUtf8(message) + "\n");
}

void Win32Form::RunOnWindowThread(std::function<void()> task) {
  {
    const std::lock_guard lock(tasksLock_);
    tasks_.push_back(std::move(task));
  }
  ::PostMessageW(handle, kWindowTasks, 0, 0);  // dropped when the window is gone
}

void Win32Form::RunWindowTasks() {
  std::vector<std::function<void()>> tasks;
  {
    const std::lock_guard lock(tasksLock_);
    tasks.swap(tasks_);
  }
  for (const auto& task : tasks) task();
}

void Win32Form::BackgroundDone() {
  if (worker_.joinable()) worker_.join();
  RunWindowTasks();  // a task posted just before the end comes before `done`
  if (auto done = std::move(done_)) {
    done_ = nullptr;
    done();
  }
}

void ShowErrorBox(HWND owner, std::u16string_view message) {
  ::MessageBoxW(owner, Wide(std::u16string(message)), Wide(ApplicationTitle()),
                MB_OK | MB_ICONERROR);
}

std::u16string ApplicationTitle() {
  try {
    return platform::RunningProgramFile().stem().u16string();
  } catch (const std::exception&) {
    return u"BraskSerwis";
  }
}

}  // namespace brask::app::win32
