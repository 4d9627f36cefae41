#pragma once
// The main window of the Win32 face: the layout of the form at 96 DPI, scaled per monitor, the
// controls behind the form's component interfaces, and the messages that become the form's
// events. The form logic itself is TBraskSerwisMenu's.
#include <windows.h>

#include <memory>

#include "app/BraskSerwisKod.h"
#include "app/win32/Components.h"

namespace brask::app::win32 {

class BraskSerwisWindow {
 public:
  // Makes the window and its controls, not yet visible, and the form over them; resources
  // (icon, banner) come from `instance`. The label folder and the delivery's sources go to the
  // form (TBraskSerwisMenu), whose defaults are the program's.
  explicit BraskSerwisWindow(HINSTANCE instance,
                             LabelFolderSource labelFolder = TBraskSerwisMenu::DefaultLabelFolder(),
                             delivery::DeliverySources delivery = {});
  ~BraskSerwisWindow();
  BraskSerwisWindow(const BraskSerwisWindow&) = delete;
  BraskSerwisWindow& operator=(const BraskSerwisWindow&) = delete;

  HWND Handle() const { return window_; }
  // The controls by their layout names (tests).
  HWND Control(std::u16string_view name) const;
  TBraskSerwisMenu& Form() { return *form_; }
  Win32Form& ErrorTarget() { return formWindow_; }

  // Centred on its monitor, the first time.
  void Show(int showCommand);
  // Keys the window handles before the dialog navigation: Ctrl+Tab and Ctrl+Shift+Tab.
  bool PreTranslate(const MSG& message);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  void CreateControls();
  void ApplyDpi(UINT dpi);
  void Layout();
  void ShowPage(int index);
  void PageChanged();
  int Scale(int pixels) const { return ::MulDiv(pixels, static_cast<int>(dpi_), 96); }
  LRESULT ControlColour(UINT message, HDC dc, HWND control);
  void Paint();

  HINSTANCE instance_;
  HWND window_ = nullptr;
  HWND pages_[2] = {};
  HFONT font_ = nullptr;
  UINT dpi_ = 96;

  Win32PageControl AMenu_;
  Win32TabCaption TabSheet1_, TabSheet2_;
  Win32Button BtnZapisz_;
  Win32EditBox EdPamiec_, EdProcesor_, EdKartaGraficzna_, EdDysk_;
  Win32Label Label1_, Label2_, Label3_, Label4_;
  Win32Memo Szczegoly_;
  Win32Image Image1_;
  Win32Form formWindow_;
  std::unique_ptr<TBraskSerwisMenu> form_;

  struct Brushes;
  std::unique_ptr<Brushes> brushes_;
};

}  // namespace brask::app::win32
