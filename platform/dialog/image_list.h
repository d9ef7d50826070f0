// Image lists: rows of equal-sized images, each with a mask of its
// transparent pixels, drawn transparent and, for a selected look, blended
// half and half with the highlight colour.
#pragma once

#include "platform/base/export.h"
#include "platform/base/handles.h"
#include "platform/base/wintypes.h"

inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILC_COLOR = 0x0000;
inline constexpr UINT ILD_NORMAL = 0x0000;
inline constexpr UINT ILD_TRANSPARENT = 0x0001;
inline constexpr UINT ILD_BLEND50 = 0x0004;
inline constexpr UINT ILD_SELECTED = ILD_BLEND50;
inline constexpr int LVSIL_NORMAL = 0;
inline constexpr int LVSIL_SMALL = 1;
inline constexpr UINT LVM_GETIMAGELIST = 0x1000 + 2;
inline constexpr UINT LVM_SETIMAGELIST = 0x1000 + 3;

PLATFORM_API HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
PLATFORM_API BOOL ImageList_Destroy(HIMAGELIST list);
// Adds the images of a bitmap as wide as a whole number of images; the mask's
// white pixels (or, for AddMasked, the pixels of `mask_color`) are transparent.
PLATFORM_API int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
PLATFORM_API int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask_color);
// Puts an icon's picture, scaled to the list's size, in place of image
// `index`, or with -1 after the last; its index, -1 on failure. The icon
// stays the caller's. An icon's transparent pixels stay transparent in a
// masked list and take the window colour in another.
PLATFORM_API int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon) { return ImageList_ReplaceIcon(list, -1, icon); }
// Removes image `index` (the later ones move down by one), or with -1 all.
PLATFORM_API BOOL ImageList_Remove(HIMAGELIST list, int index);
PLATFORM_API int ImageList_GetImageCount(HIMAGELIST list);
PLATFORM_API BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
PLATFORM_API BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
