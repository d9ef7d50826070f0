// DrvTextOut's two paths. User-mode text: the string, its glyph origins and
// the font's name, metrics and transform go in a text packet, and the
// user-mode side draws it with an installed font of that family; only for
// horizontal, unmirrored, evenly scaled TrueType text. Engine-rendered text:
// the engine draws the glyphs onto the 1-bit device surface and the driver
// sends the area as a two-colour bitmap through its own DrvBitBlt, then
// wipes it white.
#pragma once

#include "printing/driver/gdibridge/kernel_mode/devdata.h"

namespace gdibridge {

// The font object's consumer field caches the installed-font answer.
inline constexpr ULONG_PTR kFontInstalled = 0x524E0000;
inline constexpr ULONG_PTR kFontNotInstalled = 0x524E0001;

BOOL WillUserModeTextSucceed(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra,
                             RECTL* opaque, BRUSHOBJ* foreground, BRUSHOBJ* opaqueBrush, POINTL* origin, MIX mix);
// Asks the user-mode side with a font query; a family name of more than 31
// characters counts as not installed.
BOOL IsInstalledFont(DEVDATA* pdev, IFIMETRICS* metrics);
// The transform rules of user-mode text: no rotation or shear (eM12 and eM21
// exactly 0), and the vertical and horizontal scales `v` and `h` (the
// transformed lengths of vectors of 10000) both above 0 and within 5 %.
bool TransformKeepsTextUpright(const XFORML& m, LONG v, LONG h);

BOOL UMDrvTextOut(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra, RECTL* opaque,
                  BRUSHOBJ* foreground, BRUSHOBJ* opaqueBrush, POINTL* origin, MIX mix);
BOOL KMDrvTextOut(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra, RECTL* opaque,
                  BRUSHOBJ* foreground, BRUSHOBJ* opaqueBrush, POINTL* origin, MIX mix);

// The source string's g units and a zero (all zero without a string), at `at`.
void FillOriginalString(STROBJ* text, std::uint8_t* at);
// The glyph origins, one POINTL each (8 bytes), at `at`.
void FillGlyphPositions(STROBJ* text, std::uint8_t* at);
// Wipes the rows of the string's background rectangle white.
BOOL ClearTextoutRegion(SURFOBJ* surface, STROBJ* text);

}  // namespace gdibridge
