#pragma once
// How the controls look under the Carbon style: the parts Windows will not colour through
// WM_CTLCOLOR* are painted here (tabs, button, edit borders, title bar).
#include <windows.h>

#include "app/win32/StyleManager.h"

namespace brask::app::win32 {

// Paints the tab control itself: strip, tabs and the frame around the page.
void PaintTabsDark(HWND tabs, const StylePalette& palette);
// An edit box with a 1-pixel frame (WS_BORDER): the frame in the border or, focused, accent colour.
void UseDarkEditFrame(HWND edit);
// The tab control painted by PaintTabsDark.
void UseDarkTabs(HWND tabs);
// An owner-drawn push button (BS_OWNERDRAW), from its WM_DRAWITEM.
void DrawButtonDark(const DRAWITEMSTRUCT& item, const StylePalette& palette);
// Dark scroll bars (Windows 10 1809 and later) and title bar (Windows 10 and later); nothing
// where the system has no such look.
void UseDarkScrollBars(HWND control);
void UseDarkTitleBar(HWND window);

}  // namespace brask::app::win32
