/*
 * Draws tabs, edit frames and buttons in palette colours with GDI, and asks the system for dark
 * scroll bars and title bars. UseDarkTabs and UseDarkEditFrame subclass a control, and their
 * procedures consult ActiveStyle() on each message, so without a palette the control keeps its
 * normal behaviour. Button drawing gets its palette from the caller instead.
 */
#include "app/win32/DarkPainting.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <string>

namespace brask::app::win32 {

namespace {

// A subclass is identified by its procedure and id together, so both procedures can share this
// value, and installing one twice on a control does not stack it.
constexpr UINT_PTR kSubclassId = 0xB5;

// Owns one GDI brush for its scope. Copying is deleted because two destructors would otherwise
// delete the same handle.
class Brush {
 public:
  explicit Brush(COLORREF colour) : brush_(::CreateSolidBrush(colour)) {}
  ~Brush() { ::DeleteObject(brush_); }
  Brush(const Brush&) = delete;
  Brush& operator=(const Brush&) = delete;
  operator HBRUSH() const { return brush_; }

 private:
  HBRUSH brush_;
};

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
  const Brush brush(colour);
  ::FillRect(dc, &rect, brush);
}

void Frame(HDC dc, const RECT& rect, COLORREF colour) {
  const Brush brush(colour);
  ::FrameRect(dc, &rect, brush);
}

// DT_VCENTER takes effect only together with DT_SINGLELINE, and DT_NOPREFIX draws an ampersand as
// itself instead of underlining the next letter. The previous font is selected back so that the
// caller's DC is left without this one.
void DrawCentred(HDC dc, HFONT font, const std::wstring& text, RECT rect, COLORREF colour) {
  const HGDIOBJ old = ::SelectObject(dc, font);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, colour);
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  ::SelectObject(dc, old);
}

LRESULT CALLBACK TabsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR) {
  const auto& palette = ActiveStyle();
  if (palette) {
    switch (message) {
      case WM_ERASEBKGND:
        // Nonzero tells Windows the background is done; PaintTabsDark fills the whole client area
        // itself, so erasing first would only flicker.
        return 1;
      case WM_PAINT:
        PaintTabsDark(window, *palette);
        // The control's own painting is skipped. The BeginPaint and EndPaint pair in PaintTabsDark
        // validates the update region, without which WM_PAINT would keep arriving.
        return 0;
      default:
        break;
    }
  }
  return ::DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK EditFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR) {
  // The default handling runs first, so that the system's frame is already there when the coloured
  // one is drawn over it.
  const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
  const auto& palette = ActiveStyle();
  if (!palette) return result;
  // The frame colour depends on the focus, but these messages do not repaint the non-client area
  // by themselves. RDW_FRAME with RDW_INVALIDATE brings on a WM_NCPAINT, which the branch below
  // handles.
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS || message == WM_ENABLE) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  } else if (message == WM_NCPAINT) {
    // Over the system's frame (and beside the scroll bar it drew).
    const HDC dc = ::GetWindowDC(window);
    // A window DC has its origin at the window's own corner, so the screen rectangle is shifted
    // there: (100,200)-(300,224) becomes (0,0)-(200,24).
    RECT rect;
    ::GetWindowRect(window, &rect);
    ::OffsetRect(&rect, -rect.left, -rect.top);
    Frame(dc, rect, ::GetFocus() == window ? palette->accent : palette->border);
    ::ReleaseDC(window, dc);
  }
  return result;
}

}  // namespace

void PaintTabsDark(HWND tabs, const StylePalette& palette) {
  PAINTSTRUCT paint;
  const HDC dc = ::BeginPaint(tabs, &paint);
  RECT client;
  ::GetClientRect(tabs, &client);
  Fill(dc, client, palette.window);

  // TCM_ADJUSTRECT with FALSE turns the client rectangle into the page's display area. Growing it
  // by one pixel puts the frame just outside the page, where a page window filling that area does
  // not cover it.
  RECT page = client;
  ::SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
  ::InflateRect(&page, 1, 1);
  Frame(dc, page, palette.border);

  const auto font = reinterpret_cast<HFONT>(::SendMessageW(tabs, WM_GETFONT, 0, 0));
  const int selected = static_cast<int>(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
  const int count = static_cast<int>(::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    RECT tab;
    ::SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tab));
    const bool current = i == selected;
    // A selected tab of (0,0)-(80,20) grows to bottom 21. The accent then covers rows 0 and 1, and
    // the joint clears row 20 from x 1 to 78, leaving the side borders but removing the line
    // between tab and page.
    if (current) tab.bottom += 1;  // open towards the page
    Fill(dc, tab, current ? palette.window : palette.tab);
    Frame(dc, tab, palette.border);
    if (current) {
      RECT accent{tab.left, tab.top, tab.right, tab.top + 2};
      Fill(dc, accent, palette.accent);
      RECT joint{tab.left + 1, tab.bottom - 1, tab.right - 1, tab.bottom};
      Fill(dc, joint, palette.window);
    }
    wchar_t text[128] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 128;
    ::SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    DrawCentred(dc, font, text, tab, palette.text);
    if (current && ::GetFocus() == tabs) {
      RECT focus = tab;
      ::InflateRect(&focus, -3, -3);
      ::SetTextColor(dc, palette.text);
      ::DrawFocusRect(dc, &focus);
    }
  }
  ::EndPaint(tabs, &paint);
}

void UseDarkTabs(HWND tabs) {
  ::SetWindowSubclass(tabs, TabsProc, kSubclassId, 0);
}

void UseDarkEditFrame(HWND edit) {
  ::SetWindowSubclass(edit, EditFrameProc, kSubclassId, 0);
}

void DrawButtonDark(const DRAWITEMSTRUCT& item, const StylePalette& palette) {
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;
  // Disabled outranks pressed, and the accent frame below likewise needs focus on an enabled
  // button.
  const COLORREF face = disabled  ? palette.buttonDisabled
                        : pressed ? palette.buttonPressed
                                  : palette.button;
  Fill(item.hDC, item.rcItem, face);
  Frame(item.hDC, item.rcItem, focused && !disabled ? palette.accent : palette.buttonBorder);
  const int length = ::GetWindowTextLengthW(item.hwndItem);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  ::GetWindowTextW(item.hwndItem, text.data(), length + 1);
  // Drops the terminator GetWindowTextW wrote, since DrawCentred passes the string's full size to
  // DrawTextW.
  text.resize(static_cast<size_t>(length));
  const auto font = reinterpret_cast<HFONT>(::SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
  DrawCentred(item.hDC, font, text, item.rcItem, disabled ? palette.disabledText : palette.text);
}

void UseDarkScrollBars(HWND control) {
  ::SetWindowTheme(control, L"DarkMode_Explorer", nullptr);
}

void UseDarkTitleBar(HWND window) {
  const HMODULE dwm = ::LoadLibraryW(L"dwmapi.dll");
  if (dwm == nullptr) return;
  using SetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
  // Looked up at run time, so where the library or the function is absent the title bar simply
  // stays as it is.
  const auto set = reinterpret_cast<SetAttribute>(
      reinterpret_cast<void*>(::GetProcAddress(dwm, "DwmSetWindowAttribute")));
  if (set != nullptr) {
    const BOOL dark = TRUE;
    // DWMWA_USE_IMMERSIVE_DARK_MODE: 20 since Windows 10 20H1, 19 before it.
    if (FAILED(set(window, 20, &dark, sizeof dark))) set(window, 19, &dark, sizeof dark);
  }
  ::FreeLibrary(dwm);
}

}  // namespace brask::app::win32
