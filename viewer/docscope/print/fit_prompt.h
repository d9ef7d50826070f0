// The question a print run asks once when a page is larger than the
// printable area: fit it to the page, or print only what falls inside.
#pragma once

#include "platform/windows.h"

namespace docscope::print {

inline constexpr UINT kIdsFitPromptCaption = 3400;
inline constexpr UINT kIdsFitPromptText = 7571;
inline constexpr UINT kIdsFitPromptIgnoreText = 7420;
inline constexpr UINT kIdsFitToPageButton = 7454;
inline constexpr UINT kIdsIgnoreButton = 7455;

// TRUE when the person chose "Fit To Page"; the box is owned by `owner`.
BOOL AskFitToPage(HWND owner);

// The overflow in percent of `extent` past `limit` (0 when within it or
// when the extent is empty), by integer division.
int OverflowPercent(long extent, long limit);

}  // namespace docscope::print
