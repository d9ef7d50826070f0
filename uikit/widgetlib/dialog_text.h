// Work the dialog bases do on their windows: macro expansion of window
// texts and the normal-weight font with the widths that go with it.
#pragma once

#include "platform/windows.h"
#include "uikit/widgetlib/widgetlib_export.h"

// The export of the expansion below, under its plain name: a library that
// does not link this one binds it by name in "widgetlib.dll".
extern "C" WIDGETLIB_API int ExpandWindowTextMacros(HWND window, HMODULE module, UINT extra_table_id, UINT table_id,
                                                     WORD flags);
using ExpandWindowTextMacrosProc = int (*)(HWND, HMODULE, UINT, UINT, WORD);

namespace widgetlib {

inline constexpr UINT kMacroTableID = 12832;
inline constexpr WORD kMacroFlags = 0x3C00;

// Expands the window's text and its descendants', passing over combo boxes
// and edits (and what they hold); the number of non-empty texts expanded.
int ExpandWindowTextMacros(HWND window, HMODULE module, UINT extra_table_id, UINT table_id, WORD flags);
int ExpandOneWindowText(HWND window, HMODULE module, UINT extra_table_id, UINT table_id, WORD flags);

// A coordinate scaled by the ratio of new to old average character width,
// truncated toward zero.
int ScaleByFontWidth(int coordinate, int new_width, int old_width);
// Replaces a font heavier than 400 by one of weight 400 (kept in *normal_font)
// and narrows the children and the window; `own_walk` visits a window's
// children before the window itself, as the dialog does.
void NormalizeDialogFont(HWND window, HFONT* normal_font, bool own_walk);
// Children first, then the window, all the way down.
void EnumAllChildWindows(HWND window, WNDENUMCHILDPROC proc, LPARAM lparam);

}  // namespace widgetlib
