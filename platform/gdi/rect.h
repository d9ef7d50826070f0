// Rectangle arithmetic on RECTs, with Windows' conventions: right and bottom
// are exclusive, a rectangle whose right <= left or bottom <= top is empty.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

PLATFORM_API BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
PLATFORM_API BOOL SetRectEmpty(LPRECT rect);
PLATFORM_API BOOL CopyRect(LPRECT dest, const RECT* src);
PLATFORM_API BOOL IsRectEmpty(const RECT* rect);
PLATFORM_API BOOL InflateRect(LPRECT rect, int dx, int dy);
PLATFORM_API BOOL OffsetRect(LPRECT rect, int dx, int dy);
PLATFORM_API BOOL IntersectRect(LPRECT dest, const RECT* a, const RECT* b);
PLATFORM_API BOOL UnionRect(LPRECT dest, const RECT* a, const RECT* b);
PLATFORM_API BOOL SubtractRect(LPRECT dest, const RECT* a, const RECT* b);
PLATFORM_API BOOL EqualRect(const RECT* a, const RECT* b);
PLATFORM_API BOOL PtInRect(const RECT* rect, POINT pt);
