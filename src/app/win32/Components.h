#pragma once
// The form's component interfaces over Win32 controls. Each object refers to a control that
// the main window made and owns; it only reads and writes the control.
#include <windows.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/FormComponents.h"
#include "app/win32/Banner.h"

namespace brask::app::win32 {

std::u16string WindowText(HWND window);
void SetWindowText(HWND window, std::u16string_view text);

class Win32EditBox final : public EditBox {
 public:
  HWND handle = nullptr;
  HWND caption = nullptr;  // the label above it
  std::u16string Text() const override { return WindowText(handle); }
  void SetText(std::u16string_view text) override { SetWindowText(handle, text); }
  void SetVisible(bool visible) override {
    for (HWND control : {caption, handle}) ::ShowWindow(control, visible ? SW_SHOW : SW_HIDE);
  }
};

// The control shows the lines joined by CR LF; the lines are kept here as well, so that what
// was added reads back exactly.
class Win32Memo final : public Memo {
 public:
  HWND handle = nullptr;
  void Clear() override;
  void SetText(std::u16string_view line) override;
  void AddLines(const std::vector<std::u16string>& lines) override;
  std::vector<std::u16string> Lines() const override { return lines_; }

 private:
  void Show();
  std::vector<std::u16string> lines_;
};

class Win32Button final : public Button {
 public:
  HWND handle = nullptr;
  bool Enabled() const override { return ::IsWindowEnabled(handle) != FALSE; }
  void SetEnabled(bool enabled) override { ::EnableWindow(handle, enabled ? TRUE : FALSE); }
  std::u16string Text() const override { return WindowText(handle); }
  void SetText(std::u16string_view text) override { SetWindowText(handle, text); }
};

// The tab control and its pages: showing a page is the face's business, told through
// `onShowPage`; setting the page from the program raises no change event.
class Win32PageControl final : public PageControl {
 public:
  HWND handle = nullptr;
  std::function<void(int)> onShowPage;
  int ActivePageIndex() const override;
  void SetActivePageIndex(int index) override;
};

class Win32Label final : public Caption {
 public:
  HWND handle = nullptr;
  std::u16string Text() const override { return WindowText(handle); }
};

class Win32TabCaption final : public Caption {
 public:
  HWND tabs = nullptr;
  int index = 0;
  std::u16string Text() const override;
};

class Win32Image final : public Image {
 public:
  Banner picture;
  Size PictureSize() const override { return {picture.Width(), picture.Height()}; }
};

// The message a background work's thread posts to the window when it is done.
inline constexpr UINT kBackgroundDone = WM_APP + 1;
// The message that has the window run the tasks the background work handed it.
inline constexpr UINT kWindowTasks = WM_APP + 2;

class Win32Form final : public FormWindow {
 public:
  ~Win32Form() override;
  HWND handle = nullptr;
  // Where errors go instead of the message box (tests).
  std::function<void(std::u16string_view)> onError;
  void Close() override { ::PostMessageW(handle, WM_CLOSE, 0, 0); }
  void ShowError(std::u16string_view message) override;
  void ShowWarning(std::u16string_view message) override;
  // The work runs on a std::thread, which posts kBackgroundDone to the window at its end.
  void RunInBackground(std::function<void()> work, std::function<void()> done) override;
  // Queues the task and posts kWindowTasks.
  void RunOnWindowThread(std::function<void()> task) override;
  // On kBackgroundDone: runs the tasks still queued, joins the thread and runs `done`.
  void BackgroundDone();
  // On kWindowTasks: runs the queued tasks in order.
  void RunWindowTasks();

 private:
  std::thread worker_;
  std::function<void()> done_;
  std::mutex tasksLock_;
  std::vector<std::function<void()>> tasks_;
};

// The standard error message box: the program's title, the message, a stop icon.
void ShowErrorBox(HWND owner, std::u16string_view message);

// The caption of the error boxes: the program file's name without ".exe", as the toolkit
// derives the application title.
std::u16string ApplicationTitle();

}  // namespace brask::app::win32
