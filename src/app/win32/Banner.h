#pragma once
// The banner picture: a JPEG carried as an RCDATA resource, decoded by the Windows Imaging
// Component into a bitmap that is drawn at its own size.
#include <windows.h>

#include <string_view>

namespace brask::app::win32 {

class Banner {
 public:
  Banner() = default;
  ~Banner();
  Banner(const Banner&) = delete;
  Banner& operator=(const Banner&) = delete;

  // Decodes the resource `name` (RCDATA) of `module`; base::Error when it is missing or not a
  // picture WIC can read. COM must be initialised.
  void Load(HMODULE module, std::wstring_view name);
  // Decodes picture bytes (JPEG, PNG, BMP...).
  void Decode(std::string_view bytes);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Draws the picture unscaled with its top left corner at (x, y).
  void Draw(HDC dc, int x, int y) const;

 private:
  HBITMAP bitmap_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace brask::app::win32
