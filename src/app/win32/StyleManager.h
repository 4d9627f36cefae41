#pragma once
// The "Carbon" style of the Win32 window: a palette carried in the program file as the resource
// CARBON of type VCLSTYLE, applied by TrySetStyle at program start. The controls ask
// ActiveStyle() whether to paint themselves dark.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brask::app::win32 {

struct StylePalette {
  COLORREF window, text, disabledText, edit, border, accent, button, buttonBorder, buttonPressed,
      buttonDisabled, tab;
};

// "name = #rrggbb" lines, ';' comments; every colour must be there. Errors name the line.
StylePalette ParseStylePalette(std::string_view data);

// The style's data from `module`'s resources (name upper-cased, type VCLSTYLE); empty when
// the module carries no such style.
std::optional<std::string> LoadStyleResource(HMODULE module, std::wstring_view name);

// Applies the style of that name from the program's resources. When it is missing or broken,
// `showError` gets "Style 'Carbon' not found" (or the reason it cannot be read), the system
// look stays, and the result is false.
bool TrySetStyle(std::wstring_view name, const std::function<void(std::u16string_view)>& showError,
                 HMODULE module = nullptr);

// The palette in force, or none for the system's look.
const std::optional<StylePalette>& ActiveStyle();

// Puts a palette (or the system look) in force for as long as the object lives (tests).
class ScopedStyle {
 public:
  explicit ScopedStyle(std::optional<StylePalette> palette);
  ~ScopedStyle();
  ScopedStyle(const ScopedStyle&) = delete;
  ScopedStyle& operator=(const ScopedStyle&) = delete;

 private:
  std::optional<StylePalette> previous_;
};

}  // namespace brask::app::win32
