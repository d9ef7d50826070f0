// How the window layer plugs into the drawing layer: a window's DC is a DC
// over the window's backing bitmap, with its device origin at the window's
// client (or window) origin inside that bitmap and its visible region cut to
// what the window may paint (its client area, or the update region during
// WM_PAINT).
#pragma once

#include <string>

#include "platform/base/export.h"
#include "platform/gdi/gdi_types.h"

namespace lumaro::gdi {

// A DC drawing into `bitmap`, with device (0, 0) at `origin` of the bitmap and
// drawing limited to `visible` (device coordinates; NULL: the whole bitmap).
PLATFORM_API HDC CreateDCOnBitmap(HBITMAP bitmap, POINT origin, const RECT* visible, HWND window);
// Replaces the visible region (device coordinates); NULL removes it.
PLATFORM_API BOOL SetDCVisibleRegion(HDC hdc, HRGN rgn);
PLATFORM_API HWND WindowFromDC(HDC hdc);
// A DC over the bitmap that stands in for the screen.
PLATFORM_API HDC GetScreenDC();

// Writes a bitmap, or the bitmap selected into a DC, as an 8-bit RGB PNG file.
PLATFORM_API bool WriteBitmapPng(HBITMAP bitmap, const std::string& path);
PLATFORM_API bool WriteDCPng(HDC hdc, const std::string& path);
// The same as RGBA, transparent outside `shape` (bitmap coordinates; null: opaque).
PLATFORM_API bool WriteBitmapPngShaped(HBITMAP bitmap, HRGN shape, const std::string& path);

}  // namespace lumaro::gdi
