// What the program file carries (the tests link the same resource script): version entries,
// the manifest's settings, a 48 x 48 icon in 24-bit colour, the banner and the style.
#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

#include "app/win32/Banner.h"
#include "app/win32/StyleManager.h"
#include "platform/Com.h"

namespace brask::app::win32 {
namespace {

// Copies a resource of the running module into a string. The size comes from SizeofResource, so
// zero bytes inside binary data are kept; a resource that is not found gives an empty string,
// which callers must expect.
std::string Resource(const wchar_t* type, const wchar_t* name) {
  const HMODULE self = ::GetModuleHandleW(nullptr);
  const HRSRC found = ::FindResourceW(self, name, type);
  if (found == nullptr) return {};
  const void* bytes = ::LockResource(::LoadResource(self, found));
  return std::string(static_cast<const char*>(bytes), ::SizeofResource(self, found));
}

TEST(Resources, VersionEntries) {
  wchar_t file[MAX_PATH];
  ::GetModuleFileNameW(nullptr, file, MAX_PATH);
  // The size is 0 when the file has no version resource, so the empty buffer stops the test before
  // anything is queried.
  std::vector<char> info(::GetFileVersionInfoSizeW(file, nullptr));
  ASSERT_FALSE(info.empty());
  ASSERT_TRUE(::GetFileVersionInfoW(file, 0, static_cast<DWORD>(info.size()), info.data()));

  // VerQueryValueW hands back pointers into info, not copies: the buffer must stay alive and
  // unresized while they are used.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT size = 0;
  ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);  // 1.0
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);           // .0.0
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);

  const struct {
    const wchar_t* key;
    std::wstring value;
  } entries[] = {
      {L"ProductName", L"Brask Serwis"},
      {L"FileDescription", L"Program Brask Serwis"},
      {L"OriginalFilename", L"BraskSerwis.exe"},
      {L"FileVersion", L"1.0.0.0"},
  };
  for (const auto& e : entries) {
    wchar_t* value = nullptr;
    // The block name is the language and the code page, four hex digits each; strings filed under
    // another pair would not be found.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\041504B0\\") + e.key;
    ASSERT_TRUE(
        ::VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &size))
        << std::string(e.key, e.key + wcslen(e.key));
    EXPECT_EQ(std::wstring(value), e.value);
  }
}

// A plain text search: attribute order and spacing in the manifest count, and a missing manifest
// fails for every part.
TEST(Resources, ManifestAsksForNoElevationCommonControls6AndPerMonitorDpi) {
  const std::string manifest = Resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
  for (const char* part :
       {"level=\"asInvoker\"", "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
        ">True/PM</dpiAware>", "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  // Vista
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})                        // 10
    EXPECT_NE(manifest.find(part), std::string::npos) << part;
}

TEST(Resources, IconIsOne48PixelImageIn24BitColour) {
  const std::string group = Resource(RT_GROUP_ICON, L"MAINICON");
  // A 6-byte header and one 14-byte entry must be there before the fixed offsets below are read;
  // this also catches a missing icon.
  ASSERT_GE(group.size(), 6u + 14u);
  const auto* bytes = reinterpret_cast<const unsigned char*>(group.data());
  EXPECT_EQ(bytes[4] | (bytes[5] << 8), 1);     // one image
  EXPECT_EQ(bytes[6], 48);                      // width
  EXPECT_EQ(bytes[7], 48);                      // height
  // The entry starts at byte 6 and its bit count 6 bytes further, low byte first: 24 is stored as
  // 24, 0.
  EXPECT_EQ(bytes[12] | (bytes[13] << 8), 24);  // bits per pixel
}

TEST(Resources, BannerIs710By100AndTheCarbonStyleReads) {
  // Declared before the banner, so it is destroyed after it.
  const platform::ComScope com;
  Banner banner;
  banner.Load(::GetModuleHandleW(nullptr), L"BANNER");
  EXPECT_EQ(banner.Width(), 710);
  EXPECT_EQ(banner.Height(), 100);
  const auto style = LoadStyleResource(::GetModuleHandleW(nullptr), L"Carbon");
  ASSERT_TRUE(style.has_value());
  EXPECT_NO_THROW(ParseStylePalette(*style));
}

}  // namespace
}  // namespace brask::app::win32
