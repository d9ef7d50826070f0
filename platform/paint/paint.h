// Painting windows: each top-level window has a backing bitmap the size of
// its window rectangle, and the DCs of the window and of its children draw
// into it at their place, limited to their area and to the client area of
// each ancestor; a window under a hidden ancestor draws nothing. Update
// regions are kept per window; UpdateWindow sends WM_PAINT while one is
// pending and the window shows, and BeginPaint limits drawing to it and
// sends WM_ERASEBKGND first when it asks for it.
#pragma once

#include <string>

#include "platform/base/export.h"
#include "platform/gdi/gdi_types.h"

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

inline constexpr UINT WM_ERASEBKGND = 0x0014;

PLATFORM_API HDC GetDC(HWND hwnd);
PLATFORM_API HDC GetWindowDC(HWND hwnd);
PLATFORM_API int ReleaseDC(HWND hwnd, HDC hdc);
PLATFORM_API HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
PLATFORM_API BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
PLATFORM_API BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
PLATFORM_API BOOL ValidateRect(HWND hwnd, const RECT* rect);
PLATFORM_API BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
PLATFORM_API BOOL UpdateWindow(HWND hwnd);

namespace lumaro::paint {

// Where a window's client area lies in its top-level window's backing
// bitmap; the top-level window goes to *top.
PLATFORM_API POINT ClientOriginInTop(HWND hwnd, HWND* top);
// The backing bitmap of a window's top-level window (made or resized on use).
PLATFORM_API HBITMAP BackingBitmap(HWND hwnd);
// Whether a window shows in its top-level window's picture: it and each
// ancestor below the top-level window are visible. (A hidden top-level window
// keeps its picture, which tests read back.)
PLATFORM_API bool IsShown(HWND hwnd);
// Writes a window's top-level backing bitmap as PNG.
PLATFORM_API bool WriteWindowPng(HWND hwnd, const std::string& path);
// Moves the part of the window's pending update region inside `area`
// (client coordinates) by dx, dy, as the pixels it stands for moved; what
// leaves `area` is dropped, what lies outside it stays.
PLATFORM_API void ScrollUpdateRegion(HWND hwnd, const RECT& area, int dx, int dy);

}  // namespace lumaro::paint
