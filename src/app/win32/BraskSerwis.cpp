// BraskSerwis.exe: the program's entry, in the order the program has always started.
#include <windows.h>

#include <commctrl.h>

#include "app/win32/BraskSerwisWindow.h"
#include "app/win32/Components.h"
#include "app/win32/StyleManager.h"
#include "base/Utf.h"
#include "platform/Com.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  using namespace brask::app;
  // COM for this thread, for the whole run, as the SMBIOS reader's module sets it up.
  const brask::platform::ComScope com;

  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
  ::InitCommonControlsEx(&controls);

  win32::TrySetStyle(L"Carbon",
                     [](std::u16string_view message) { win32::ShowErrorBox(nullptr, message); });

  try {
    win32::BraskSerwisWindow window(instance);
    // An error while the form is created is shown; the window still opens.
    HandleEvent(window.ErrorTarget(), [&] { window.Form().FormCreate(); });
    window.Show(showCommand);

    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
      if (window.PreTranslate(message)) continue;
      if (::IsDialogMessageW(window.Handle(), &message)) continue;
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
  } catch (const std::exception& e) {
    win32::ShowErrorBox(nullptr, brask::base::Utf8ToUtf16(e.what()));
    return 1;
  }
}
