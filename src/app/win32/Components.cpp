#include "app/win32/Components.h"

#include <commctrl.h>

#include "platform/ProgramFile.h"

namespace brask::app::win32 {

namespace {

const wchar_t* Wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

std::u16string Joined(const std::vector<std::u16string>& lines) {
  std::u16string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += u"\r\n";
    text += lines[i];
  }
  return text;
}

}  // namespace

std::u16string WindowText(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  const int copied = ::GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()), length + 1);
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

void SetWindowText(HWND window, std::u16string_view text) {
  ::SetWindowTextW(window, Wide(std::u16string(text)));
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

void Win32Memo::Clear() {
  lines_.clear();
  Show();
}

void Win32Memo::SetText(std::u16string_view text) {
  lines_ = SplitLines(text);
  Show();
}

void Win32Memo::AddLines(const std::vector<std::u16string>& lines) {
  for (const auto& entry : lines) {
    // An empty entry is an empty line, not nothing.
    auto split = SplitLines(entry);
    if (split.empty()) split.emplace_back();
    lines_.insert(lines_.end(), split.begin(), split.end());
  }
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
