// CpJustify: lays a text out in a rectangle of a device context, breaking it
// at line breaks and between words, cutting what does not fit, aligning each
// line, and telling how much of the text was left over.
#pragma once

#include "annotate/markup/markup_export.h"
#include "platform/base/wintypes.h"

// Alignment modes.
inline constexpr WORD kJustifyLeft = 20;
inline constexpr WORD kJustifyRight = 21;
inline constexpr WORD kJustifyCentre = 22;
inline constexpr WORD kJustifyLeftToo = 23;  // as kJustifyLeft

// Draws `text` (zero-terminated; CR and LF break lines) from the rectangle's
// top down in the DC's current font, text colour and background mode, as long
// as lines fit; with `measure_only` non-zero draws nothing. `rest` (may be
// null) receives the bytes of the text not placed, 0 when all were.
MARKUP_API void CpJustify(HDC dc, LPCSTR text, RECT* rect, WORD mode, WORD measure_only, WORD* rest);
