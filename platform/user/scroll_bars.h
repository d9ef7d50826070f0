// A window's own scroll bars: WS_VSCROLL and WS_HSCROLL give a window bars
// in its non-client area, along the right and bottom edges of its client
// area (which they take room from), drawn in the classic look. Each bar keeps
// a range, a page, a position and a position while its thumb is dragged;
// a click on a bar (WM_NCLBUTTONDOWN, answered by DefWindowProc) sends the
// window WM_VSCROLL or WM_HSCROLL with what it asks for, and a thumb drag
// sends SB_THUMBTRACK as it moves and SB_THUMBPOSITION where it ends. The
// window itself moves its position: the bars never change it on their own.
// An edit control draws its own bar inside its client area and gets none.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCLBUTTONUP = 0x00A2;
inline constexpr LRESULT HTHSCROLL = 6;
inline constexpr LRESULT HTVSCROLL = 7;

// WM_VSCROLL's and WM_HSCROLL's requests (low word of wParam; the high word
// is the position for the two thumb requests).
inline constexpr int SB_LINEUP = 0;
inline constexpr int SB_LINELEFT = 0;
inline constexpr int SB_LINEDOWN = 1;
inline constexpr int SB_LINERIGHT = 1;
inline constexpr int SB_PAGEUP = 2;
inline constexpr int SB_PAGELEFT = 2;
inline constexpr int SB_PAGEDOWN = 3;
inline constexpr int SB_PAGERIGHT = 3;
inline constexpr int SB_THUMBPOSITION = 4;
inline constexpr int SB_THUMBTRACK = 5;
inline constexpr int SB_TOP = 6;
inline constexpr int SB_LEFT = 6;
inline constexpr int SB_BOTTOM = 7;
inline constexpr int SB_RIGHT = 7;
inline constexpr int SB_ENDSCROLL = 8;

// Which bar.
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
inline constexpr int SB_BOTH = 3;

inline constexpr UINT SIF_RANGE = 0x0001;
inline constexpr UINT SIF_PAGE = 0x0002;
inline constexpr UINT SIF_POS = 0x0004;
inline constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
inline constexpr UINT SIF_TRACKPOS = 0x0010;
inline constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

inline constexpr UINT ESB_ENABLE_BOTH = 0x0000;
inline constexpr UINT ESB_DISABLE_LTUP = 0x0001;
inline constexpr UINT ESB_DISABLE_RTDN = 0x0002;
inline constexpr UINT ESB_DISABLE_BOTH = 0x0003;

inline constexpr UINT SW_SCROLLCHILDREN = 0x0001;
inline constexpr UINT SW_INVALIDATE = 0x0002;
inline constexpr UINT SW_ERASE = 0x0004;

// A scroll bar control's messages; SetScrollInfo and the calls over it
// with SB_CTL send them to the control.
inline constexpr UINT SBM_SETPOS = 0x00E0;
inline constexpr UINT SBM_GETPOS = 0x00E1;
inline constexpr UINT SBM_SETRANGE = 0x00E2;
inline constexpr UINT SBM_GETRANGE = 0x00E3;
inline constexpr UINT SBM_SETRANGEREDRAW = 0x00E6;
inline constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
inline constexpr UINT SBM_GETSCROLLINFO = 0x00EA;

struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;

// The position set (kept within the range less the page); the bar is
// redrawn when `redraw`. SB_HORZ, SB_VERT, or SB_CTL for a scroll bar
// control's own window.
PLATFORM_API int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw);
PLATFORM_API BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info);
// The previous position.
PLATFORM_API int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
PLATFORM_API int GetScrollPos(HWND hwnd, int bar);
PLATFORM_API BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw);
PLATFORM_API BOOL GetScrollRange(HWND hwnd, int bar, LPINT min, LPINT max);
// Shows or hides the bars (their style bits): the client area grows or
// shrinks by them and the window gets WM_SIZE.
PLATFORM_API BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
// Greys a bar's arrows (ESB_); FALSE when nothing changed.
PLATFORM_API BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);

// Moves the client area's pixels (or those of `scroll`) by dx, dy, within
// `clip`; what they uncover is invalidated (SW_INVALIDATE, erased with
// SW_ERASE) and returned in `update`. SW_SCROLLCHILDREN moves the children
// too. The type of region it made (NULLREGION, SIMPLEREGION), or ERROR.
PLATFORM_API int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update_region,
                                LPRECT update, UINT flags);
PLATFORM_API BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);

namespace lumaro::user {

// The bar's rectangle in window coordinates; empty when the window shows
// no such bar.
PLATFORM_API RECT ScrollBarRect(HWND hwnd, int bar);
// The thumb's rectangle in window coordinates; empty when the bar has none
// (no range, greyed, or too short).
PLATFORM_API RECT ScrollThumbRect(HWND hwnd, int bar);
// Draws the window's bars, and the corner between them, into its picture.
PLATFORM_API void PaintScrollBars(HWND hwnd);
// Draws one of them (SB_VERT or SB_HORZ), and the corner when both are shown.
PLATFORM_API void PaintScrollBar(HWND hwnd, int bar);

}  // namespace lumaro::user
