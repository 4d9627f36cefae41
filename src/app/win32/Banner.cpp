/*
 * A picture stored in a module's resources becomes a GDI bitmap that can be drawn again and again
 * without decoding. Load finds the raw bytes and hands them to Decode, which runs them through WIC
 * to 32-bit pixels and copies these into a DIB section. Draw then blits that bitmap, and does
 * nothing until a decode has succeeded. The object owns the bitmap and frees it when it is
 * replaced or destroyed.
 */
#include "app/win32/Banner.h"

#include <wincodec.h>

#include <string>

#include "base/Error.h"
#include "platform/windows/ComError.h"
#include "platform/windows/ComPtr.h"

namespace brask::app::win32 {

using platform::os_windows::ComPtr;
using platform::os_windows::ThrowIfFailed;

Banner::~Banner() {
  if (bitmap_) ::DeleteObject(bitmap_);
}

void Banner::Load(HMODULE module, std::wstring_view name) {
  // FindResourceW needs a null-terminated name, which a string view does not promise.
  const std::wstring resource(name);
  const HRSRC found = ::FindResourceW(module, resource.c_str(), MAKEINTRESOURCEW(10));  // RCDATA
  const HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
  const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
  // Null is passed down the three steps, so this one check covers a missing resource, a failed
  // load and a failed lock. The bytes belong to the loaded module and are not freed here.
  if (bytes == nullptr) throw base::Error("The program file carries no banner picture");
  Decode(std::string_view(static_cast<const char*>(bytes), ::SizeofResource(module, found)));
}

void Banner::Decode(std::string_view bytes) {
  ComPtr<IWICImagingFactory> factory;
  ThrowIfFailed(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IWICImagingFactory, factory.PutVoid()),
                "Starting the Windows Imaging Component");
  ComPtr<IWICStream> stream;
  ThrowIfFailed(factory->CreateStream(stream.Put()), "Reading the banner picture");
  // The stream reads the caller's bytes in place and makes no copy, so they must stay valid until
  // CopyPixels is done.
  ThrowIfFailed(
      stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                   static_cast<DWORD>(bytes.size())),
      "Reading the banner picture");
  ComPtr<IWICBitmapDecoder> decoder;
  ThrowIfFailed(factory->CreateDecoderFromStream(stream.get(), nullptr,
                                                 WICDecodeMetadataCacheOnDemand, decoder.Put()),
                "Decoding the banner picture");
  ComPtr<IWICBitmapFrameDecode> frame;
  ThrowIfFailed(decoder->GetFrame(0, frame.Put()), "Decoding the banner picture");
  ComPtr<IWICBitmapSource> bgr;
  // One fixed pixel format lets the code below assume four bytes per pixel, whatever the picture
  // was stored as.
  ThrowIfFailed(::WICConvertBitmapSource(GUID_WICPixelFormat32bppBGR, frame.get(), bgr.Put()),
                "Converting the banner picture");
  UINT width = 0, height = 0;
  ThrowIfFailed(bgr->GetSize(&width, &height), "Measuring the banner picture");

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top-down, as WIC hands the rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  const HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (bitmap == nullptr) throw base::Error("Out of memory for the banner picture");
  // Four-byte pixels keep each row on the 4-byte boundary a DIB requires, without padding: 710
  // pixels make 2840 bytes.
  const UINT stride = width * 4;
  const HRESULT copied =
      bgr->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(pixels));
  if (FAILED(copied)) {
    ::DeleteObject(bitmap);
    ThrowIfFailed(copied, "Copying the banner picture");
  }
  // The old bitmap goes only once the new one is complete, so a failed decode leaves the previous
  // picture and its size in place.
  if (bitmap_) ::DeleteObject(bitmap_);
  bitmap_ = bitmap;
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
}

void Banner::Draw(HDC dc, int x, int y) const {
  if (bitmap_ == nullptr) return;
  const HDC memory = ::CreateCompatibleDC(dc);
  // The previous object is kept to be selected back: a bitmap should not still be selected in a
  // device context when that context is deleted.
  const HGDIOBJ old = ::SelectObject(memory, bitmap_);
  ::BitBlt(dc, x, y, width_, height_, memory, 0, 0, SRCCOPY);
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
}

}  // namespace brask::app::win32
