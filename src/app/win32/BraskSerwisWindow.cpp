/*
 * Runs the main form as a plain Win32 window: a banner painted on top, a tab control under it and
 * two page windows holding the controls. The constructor builds the controls and then the form
 * logic that works on them; the caller runs FormCreate and Show afterwards. Messages reach Handle
 * through WindowProc, those of the page controls by way of PageProc, and Handle passes clicks and
 * tab changes on to the form. Sizes go through Scale with the current dpi_, so ApplyDpi and Layout
 * together redo fonts and positions when the DPI changes.
 */
#include "app/win32/BraskSerwisWindow.h"

#include <commctrl.h>

#include <string>
#include <utility>

#include "app/win32/DarkPainting.h"
#include "app/win32/StyleManager.h"
#include "base/Error.h"
#include "base/Utf.h"

namespace brask::app::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"TBraskSerwisMenu";
constexpr wchar_t kPageClass[] = L"TBraskSerwisPage";
constexpr int kButtonId = 100;  // not IDOK or IDCANCEL: Enter and Esc trigger nothing

// Sizes of the form at 96 DPI.
constexpr int kClientWidth = 710, kClientHeight = 506, kBannerHeight = 100, kMargin = 3,
              kLabelHeight = 19, kEditHeight = 27, kButtonHeight = 45, kFontHeight = 16;

// Finds a function the running Windows may lack, so the program starts on older systems too. The
// module must be loaded already: GetModuleHandleW loads nothing and adds no reference. Null means
// the module or the function is absent, and callers then take their older path.
template <typename Function>
Function SystemFunction(const wchar_t* module, const char* name) {
  const HMODULE handle = ::GetModuleHandleW(module);
  if (handle == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(handle, name)));
}

// Per-monitor DPI where the system has it (Windows 10 1607 on), else the system's DPI.
UINT DpiOf(HWND window) {
  using GetDpiForWindow = UINT(WINAPI*)(HWND);
  static const auto forWindow = SystemFunction<GetDpiForWindow>(L"user32.dll", "GetDpiForWindow");
  if (forWindow != nullptr) {
    if (const UINT dpi = forWindow(window); dpi != 0) return dpi;
  }
  const HDC dc = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(dc, LOGPIXELSX);
  ::ReleaseDC(nullptr, dc);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

// Works out the outer rectangle for a client area placed at (0, 0). The frame grows outwards, so
// left and top can be negative and only differences are useful: left -8 and right 718 mean a width
// of 726.
RECT WindowRectForClient(int width, int height, DWORD style, DWORD exStyle, UINT dpi) {
  RECT rect{0, 0, width, height};
  using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjust =
      SystemFunction<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
  if (adjust == nullptr || !adjust(&rect, style, FALSE, exStyle, dpi))
    ::AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  return rect;
}

// Creates a visible child with no size, since Layout places it later. For a child window the menu
// parameter carries the control's id. A failure throws, which makes the constructor take the whole
// window down.
HWND Child(const wchar_t* className, const wchar_t* text, DWORD style, DWORD exStyle, HWND parent,
           int id = 0) {
  const HWND child = ::CreateWindowExW(
      exStyle, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
  if (child == nullptr) throw base::Error("Cannot create the window's controls");
  return child;
}

void Place(HWND control, int x, int y, int width, int height) {
  ::SetWindowPos(control, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// The two background brushes of the dark style; brushes_ stays null in the standard look.
// ControlColour hands them to the system, which uses but does not delete them, so they must live
// as long as the controls may paint.
struct BraskSerwisWindow::Brushes {
  explicit Brushes(const StylePalette& p)
      : window(::CreateSolidBrush(p.window)), edit(::CreateSolidBrush(p.edit)) {}
  ~Brushes() {
    ::DeleteObject(window);
    ::DeleteObject(edit);
  }
  HBRUSH window, edit;
};

BraskSerwisWindow::BraskSerwisWindow(HINSTANCE instance, LabelFolderSource labelFolder,
                                     delivery::DeliverySources delivery)
    : instance_(instance) {
  const auto& style = ActiveStyle();
  if (style) brushes_ = std::make_unique<Brushes>(*style);

  // Neither class gets a background brush: Handle and PageProc answer WM_ERASEBKGND themselves.
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hIcon = static_cast<HICON>(
      ::LoadImageW(instance, L"MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
  windowClass.hIconSm = static_cast<HICON>(
      ::LoadImageW(instance, L"MAINICON", IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                   ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  windowClass.lpszClassName = kWindowClass;
  ::RegisterClassExW(&windowClass);

  WNDCLASSEXW pageClass{};
  pageClass.cbSize = sizeof pageClass;
  pageClass.lpfnWndProc = PageProc;
  pageClass.hInstance = instance;
  pageClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  pageClass.lpszClassName = kPageClass;
  ::RegisterClassExW(&pageClass);

  // A fixed frame with the usual title-bar buttons; the controls take the dialog keys.
  const DWORD windowStyle =
      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
  window_ = ::CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, L"Brask Serwis", windowStyle,
                              CW_USEDEFAULT, CW_USEDEFAULT, kClientWidth, kClientHeight, nullptr,
                              nullptr, instance, nullptr);
  if (window_ == nullptr) throw base::Error("Cannot create the main window");
  formWindow_.handle = window_;

  try {
    if (style) UseDarkTitleBar(window_);
    try {
      Image1_.picture.Load(instance, L"BANNER");
    } catch (const std::exception&) {
      // A window without its decoration is still the whole program.
    }
    CreateControls();
    // 0 matches no real DPI, so ApplyDpi cannot take its early return and the first font and
    // layout are made.
    dpi_ = 0;
    ApplyDpi(DpiOf(window_));

    form_ = std::make_unique<TBraskSerwisMenu>(
        FormComponents{AMenu_, TabSheet1_, TabSheet2_, BtnZapisz_, EdPamiec_, Label2_, EdProcesor_,
                       Label1_, Szczegoly_, Label3_, EdKartaGraficzna_, Label4_, EdDysk_, Image1_,
                       formWindow_},
        std::move(labelFolder), std::move(delivery));
  } catch (...) {
    // This object never was: its window goes before the error is shown, whose box runs a
    // message loop. It never knew the object, so it posts no quit message either.
    ::DestroyWindow(window_);
    // The destructor does not run for an object whose constructor throws, so the font is freed
    // here.
    if (font_ != nullptr) ::DeleteObject(font_);
    throw;
  }
  // Only the complete object receives the window's messages; until now they had the system's
  // default handling.
  ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

BraskSerwisWindow::~BraskSerwisWindow() {
  // When the user has closed the window, the handle is already dead and IsWindow says so.
  // Otherwise it is destroyed here, while the members still exist, because DestroyWindow calls
  // Handle with WM_DESTROY before it returns.
  if (window_ != nullptr && ::IsWindow(window_)) ::DestroyWindow(window_);
  if (font_ != nullptr) ::DeleteObject(font_);
}

// Finds a control's window by its name in the form; an unknown name gives null. The two tab sheets
// give their page windows. Image1 is not listed because it has no window: Paint draws it.
HWND BraskSerwisWindow::Control(std::u16string_view name) const {
  const std::pair<std::u16string_view, HWND> controls[] = {
      {u"AMenu", AMenu_.handle},
      {u"TabSheet1", pages_[0]},
      {u"TabSheet2", pages_[1]},
      {u"BtnZapisz", BtnZapisz_.handle},
      {u"EdPamiec", EdPamiec_.handle},
      {u"Label2", Label2_.handle},
      {u"EdProcesor", EdProcesor_.handle},
      {u"Label1", Label1_.handle},
      {u"Szczegoly", Szczegoly_.handle},
      {u"Label3", Label3_.handle},
      {u"EdKartaGraficzna", EdKartaGraficzna_.handle},
      {u"Label4", Label4_.handle},
      {u"EdDysk", EdDysk_.handle},
  };
  for (const auto& [controlName, handle] : controls)
    if (controlName == name) return handle;
  return nullptr;
}

void BraskSerwisWindow::CreateControls() {
  const bool dark = ActiveStyle().has_value();
  const HWND tabs = Child(WC_TABCONTROLW, L"", WS_TABSTOP | WS_CLIPSIBLINGS, 0, window_);
  AMenu_.handle = tabs;
  AMenu_.onShowPage = [this](int index) { ShowPage(index); };
  const wchar_t* captions[] = {L"Informacje do etykiety", L"Informacje szczegółowe"};
  for (int i = 0; i < 2; ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(captions[i]);
    ::SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  // The indexes must keep to the order of the captions above and of pages_, since ShowPage picks
  // the page by the tab's index.
  TabSheet1_.tabs = TabSheet2_.tabs = tabs;
  TabSheet1_.index = 0;
  TabSheet2_.index = 1;
  if (dark) UseDarkTabs(tabs);

  // The pages lie over the tab control's page area; they pass their controls' messages on.
  for (HWND& page : pages_) {
    // The pages are children of the main window, not of the tab control, so Layout places them in
    // the main window's coordinates. WS_EX_CONTROLPARENT lets the Tab key reach the controls
    // inside them.
    page = Child(kPageClass, L"", WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, window_);
    ::SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  ::ShowWindow(pages_[1], SW_HIDE);

  // Creation order is the order of keyboard focus: button, memory, processor, graphics card,
  // disk.
  const HWND first = pages_[0];
  // In the dark style the button is owner-drawn: it sends WM_DRAWITEM, which PageProc forwards and
  // Handle answers with DrawButtonDark.
  BtnZapisz_.handle =
      Child(L"BUTTON", L"Zapisz i zamknij", WS_TABSTOP | (dark ? BS_OWNERDRAW : BS_PUSHBUTTON), 0,
            first, kButtonId);
  const DWORD editStyle = WS_TABSTOP | ES_AUTOHSCROLL | (dark ? WS_BORDER : 0);
  const DWORD editExStyle = dark ? 0 : WS_EX_CLIENTEDGE;
  EdPamiec_.handle = Child(L"EDIT", L"", editStyle, editExStyle, first);
  EdProcesor_.handle = Child(L"EDIT", L"", editStyle, editExStyle, first);
  EdKartaGraficzna_.handle = Child(L"EDIT", L"", editStyle, editExStyle, first);
  EdDysk_.handle = Child(L"EDIT", L"", editStyle, editExStyle, first);
  Label1_.handle = Child(L"STATIC", L"Procesor:", SS_LEFT | SS_NOPREFIX, 0, first);
  Label2_.handle = Child(L"STATIC", L"Pamięć:", SS_LEFT | SS_NOPREFIX, 0, first);
  Label3_.handle = Child(L"STATIC", L"Karta graficzna:", SS_LEFT | SS_NOPREFIX, 0, first);
  Label4_.handle = Child(L"STATIC", L"Dysk:", SS_LEFT | SS_NOPREFIX, 0, first);
  EdPamiec_.caption = Label2_.handle;
  EdProcesor_.caption = Label1_.handle;
  EdKartaGraficzna_.caption = Label3_.handle;
  EdDysk_.caption = Label4_.handle;
  EdDysk_.SetVisible(false);  // until the settings ask for the disk line

  // Read-only, a vertical scroll bar only, so long lines wrap.
  Szczegoly_.handle = Child(L"EDIT", L"",
                            WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL |
                                (dark ? WS_BORDER : 0),
                            editExStyle, pages_[1]);

  for (HWND edit : {EdPamiec_.handle, EdProcesor_.handle, EdKartaGraficzna_.handle, EdDysk_.handle,
                    Szczegoly_.handle}) {
    ::SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);  // no length limit
    if (dark) UseDarkEditFrame(edit);
  }
  if (dark) UseDarkScrollBars(Szczegoly_.handle);
}

// Makes a font for the new DPI, gives it to the controls, then lays everything out again. The same
// DPI changes nothing.
void BraskSerwisWindow::ApplyDpi(UINT dpi) {
  if (dpi == dpi_) return;
  dpi_ = dpi;
  // The negative height asks for the character height without internal leading, not for the cell
  // height.
  const HFONT font = ::CreateFontW(-Scale(kFontHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                   DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
  for (HWND control : {AMenu_.handle, BtnZapisz_.handle, EdPamiec_.handle, EdProcesor_.handle,
                       EdKartaGraficzna_.handle, EdDysk_.handle, Label1_.handle, Label2_.handle,
                       Label3_.handle, Label4_.handle, Szczegoly_.handle})
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  ::SendMessageW(AMenu_.handle, TCM_SETPADDING, 0, MAKELPARAM(Scale(8), Scale(5)));
  for (HWND edit : {EdPamiec_.handle, EdProcesor_.handle, EdKartaGraficzna_.handle, EdDysk_.handle,
                    Szczegoly_.handle})
    ::SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                   MAKELPARAM(Scale(3), Scale(3)));
  // The old font may go only now that the controls have the new one; deleted earlier, it would
  // still be in use.
  if (font_ != nullptr) ::DeleteObject(font_);
  font_ = font;
  Layout();
  ::InvalidateRect(window_, nullptr, TRUE);
}

void BraskSerwisWindow::Layout() {
  if (AMenu_.handle == nullptr) return;
  RECT client;
  ::GetClientRect(window_, &client);
  const int width = client.right, banner = Scale(kBannerHeight);
  Place(AMenu_.handle, 0, banner, width, client.bottom - banner);

  // TCM_ADJUSTRECT shrinks the tab control's rectangle to its page area, in the control's own
  // coordinates. The pages need those of the main window, hence the banner height added to top.
  RECT page{0, 0, width, client.bottom - banner};
  ::SendMessageW(AMenu_.handle, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
  const int pageWidth = page.right - page.left, pageHeight = page.bottom - page.top;
  for (HWND p : pages_) Place(p, page.left, banner + page.top, pageWidth, pageHeight);

  // The first page stacks caption, line, caption, line... from the top, each with margins of
  // 3 on every side, and the button along the bottom.
  const int m = Scale(kMargin), inner = pageWidth - 2 * m;
  int top = 0;
  for (const auto& [control, height] :
       {std::pair{Label1_.handle, kLabelHeight}, std::pair{EdProcesor_.handle, kEditHeight},
        std::pair{Label2_.handle, kLabelHeight}, std::pair{EdPamiec_.handle, kEditHeight},
        std::pair{Label3_.handle, kLabelHeight}, std::pair{EdKartaGraficzna_.handle, kEditHeight},
        std::pair{Label4_.handle, kLabelHeight}, std::pair{EdDysk_.handle, kEditHeight}}) {
    Place(control, m, top + m, inner, Scale(height));
    top += Scale(height) + 2 * m;
  }
  const int button = Scale(kButtonHeight);
  // Measured from the bottom edge, so it stays there whatever height the page has: at 96 DPI its
  // top is 48 above the edge.
  Place(BtnZapisz_.handle, m, pageHeight - m - button, inner, button);
  Place(Szczegoly_.handle, 0, 0, pageWidth, pageHeight);
}

void BraskSerwisWindow::Show(int showCommand) {
  // The client area of the form, scaled, centred on the monitor's work area.
  const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_EXSTYLE));
  const RECT frame =
      WindowRectForClient(Scale(kClientWidth), Scale(kClientHeight), style, exStyle, dpi_);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  // The work area's own origin is added, as it need not be 0 on a second monitor or beside a task
  // bar at the left. From 0 to 1920 with a frame 720 wide, left is (1920 - 720) / 2 = 600.
  const RECT& work = monitor.rcWork;
  ::SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  ::ShowWindow(window_, showCommand);
  ::UpdateWindow(window_);
  ::SetFocus(AMenu_.handle);
}

// Switches the page on Ctrl+Tab. The message loop calls it before IsDialogMessageW; true means the
// key is used up and the message goes no further.
bool BraskSerwisWindow::PreTranslate(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_TAB || ::GetKeyState(VK_CONTROL) >= 0)
    return false;
  if (message.hwnd != window_ && !::IsChild(window_, message.hwnd)) return false;
  // Two pages: forwards and backwards both lead to the other one.
  const int next = (AMenu_.ActivePageIndex() + 1) % 2;
  ::SendMessageW(AMenu_.handle, TCM_SETCURSEL, static_cast<WPARAM>(next), 0);
  // TCM_SETCURSEL sends no TCN_SELCHANGE, so the page change must be carried out by hand.
  PageChanged();
  return true;
}

void BraskSerwisWindow::ShowPage(int index) {
  // Taken before the pages change, because hiding may move it. IsWindowVisible also looks at the
  // parents, so a control on the hidden page counts as invisible.
  const HWND focus = ::GetFocus();
  for (int i = 0; i < 2; ++i) ::ShowWindow(pages_[i], i == index ? SW_SHOW : SW_HIDE);
  // Focus must not stay on a control that is no longer visible.
  if (focus != nullptr && !::IsWindowVisible(focus)) ::SetFocus(AMenu_.handle);
}

// Both the tab control's TCN_SELCHANGE and PreTranslate end here. The page is shown first, and the
// form's handler runs after it.
void BraskSerwisWindow::PageChanged() {
  ShowPage(AMenu_.ActivePageIndex());
  // The report takes a moment: let the new page show its wait line before it is built.
  ::UpdateWindow(window_);
  HandleEvent(formWindow_, [this] { form_->AMenuChange(); });
}

LRESULT BraskSerwisWindow::ControlColour(UINT message, HDC dc, HWND control) {
  const auto& style = ActiveStyle();
  if (!style || !brushes_)
    return ::DefWindowProcW(window_, message, reinterpret_cast<WPARAM>(dc),
                            reinterpret_cast<LPARAM>(control));
  // A read-only edit control asks with WM_CTLCOLORSTATIC, as labels do, so the report box is told
  // apart by its handle.
  const bool edit = message == WM_CTLCOLOREDIT || control == Szczegoly_.handle;
  ::SetTextColor(dc, ::IsWindowEnabled(control) ? style->text : style->disabledText);
  ::SetBkColor(dc, edit ? style->edit : style->window);
  return reinterpret_cast<LRESULT>(edit ? brushes_->edit : brushes_->window);
}

void BraskSerwisWindow::Paint() {
  PAINTSTRUCT paint;
  const HDC dc = ::BeginPaint(window_, &paint);
  RECT client;
  ::GetClientRect(window_, &client);
  RECT banner{0, 0, client.right, Scale(kBannerHeight)};
  ::FillRect(dc, &banner, brushes_ ? brushes_->window : ::GetSysColorBrush(COLOR_BTNFACE));
  // At its own size from the top left: no stretching, no centring.
  Image1_.picture.Draw(dc, 0, 0);
  ::EndPaint(window_, &paint);
}

LRESULT BraskSerwisWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      Layout();
      return 0;
    case WM_DPICHANGED: {
      // The DPI comes first: resizing below sends WM_SIZE, and Layout must then already scale by
      // the new value.
      ApplyDpi(HIWORD(wParam));
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      ::SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // all painted in WM_PAINT and by the children
    case WM_PAINT:
      Paint();
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->hwndFrom == AMenu_.handle && header->code == TCN_SELCHANGE) PageChanged();
      return 0;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kButtonId && HIWORD(wParam) == BN_CLICKED)
        HandleEvent(formWindow_, [this] { form_->BtnZapiszClick(); });
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      return ControlColour(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (ActiveStyle() && item->CtlType == ODT_BUTTON) DrawButtonDark(*item, *ActiveStyle());
      return TRUE;
    }
    case kWindowTasks:
      formWindow_.RunWindowTasks();
      return 0;
    case kBackgroundDone:
      formWindow_.BackgroundDone();
      return 0;
    // Ends the loop in wWinMain: GetMessageW returns 0 for the quit message, whose wParam 0
    // becomes the exit status.
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(window_, message, wParam, lParam);
  }
}

LRESULT CALLBACK BraskSerwisWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
  auto* self = reinterpret_cast<BraskSerwisWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  // No exception may cross the system's message dispatch.
  try {
    return self->Handle(message, wParam, lParam);
  } catch (const std::exception& e) {
    self->formWindow_.ShowError(base::Utf8ToUtf16(e.what()));
  } catch (...) {
    self->formWindow_.ShowError(u"Unknown error.");
  }
  // A message whose handler threw counts as handled, and the window goes on.
  return 0;
}

// Controls send their notifications to their parent, here the page, so the page hands them to the
// main window. The answer must go back as well: for the WM_CTLCOLOR messages it is the brush to
// paint with.
LRESULT CALLBACK BraskSerwisWindow::PageProc(HWND page, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_DRAWITEM:
      return ::SendMessageW(::GetParent(page), message, wParam, lParam);
    case WM_ERASEBKGND: {
      RECT client;
      ::GetClientRect(page, &client);
      const auto& style = ActiveStyle();
      // The style's brush is made for this one call and deleted below; the brush of
      // GetSysColorBrush belongs to the system and must not be deleted.
      const HBRUSH brush =
          style ? ::CreateSolidBrush(style->window) : ::GetSysColorBrush(COLOR_BTNFACE);
      ::FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      if (style) ::DeleteObject(brush);
      return 1;
    }
    default:
      return ::DefWindowProcW(page, message, wParam, lParam);
  }
}

}  // namespace brask::app::win32
