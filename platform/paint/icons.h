// Icons: a colour image and a mask (screen = (screen AND mask) XOR image),
// made from bitmaps, loaded from a module's icon resources (an icon file:
// the entry of the asked-for size, device-independent images only), or the
// system's standard icons, drawn by the drawing layer.
#pragma once

#include "platform/base/export.h"
#include "platform/gdi/gdi_types.h"
#include "platform/kernel/resources.h"

struct ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;
  HBITMAP hbmColor;
};
using PICONINFO = ICONINFO*;

#define RT_ICON MAKEINTRESOURCE(3)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#ifndef RT_BITMAP
#define RT_BITMAP MAKEINTRESOURCE(2)
#endif
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT LR_DEFAULTCOLOR = 0x0000;
inline constexpr UINT LR_DEFAULTSIZE = 0x0040;
inline constexpr UINT DI_MASK = 0x0001;
inline constexpr UINT DI_IMAGE = 0x0002;
inline constexpr UINT DI_NORMAL = 0x0003;

// Copies the bitmaps: the caller keeps and deletes its own.
PLATFORM_API HICON CreateIconIndirect(const ICONINFO* info);
PLATFORM_API BOOL DestroyIcon(HICON icon);
// Copies of the icon's bitmaps, which the caller deletes.
PLATFORM_API BOOL GetIconInfo(HICON icon, PICONINFO info);
PLATFORM_API BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
PLATFORM_API BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH background,
                             UINT flags);
// Standard icons with a null module; else the module's icon resource, at
// the system icon size.
PLATFORM_API HICON LoadIcon(HINSTANCE module, LPCSTR name);
// IMAGE_ICON at cx x cy (0: the system size) or IMAGE_BITMAP; the handle as HANDLE.
PLATFORM_API HANDLE LoadImage(HINSTANCE module, LPCSTR name, UINT type, int cx, int cy, UINT flags);
PLATFORM_API HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name);
