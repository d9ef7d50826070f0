// The tool tip control "tooltips_class32" (TOOLTIPS_CLASS, bars.h) with tools:
// rectangles of a window, each with a text. Mouse messages relayed to it
// (TTM_RELAYEVENT) find the tool under the pointer; after the initial delay
// on the root clock, with the pointer still there, the tip shows as a small
// pop-up below and right of the pointer with the tool's text. The pop-up is
// the control window itself: its picture can be written out as any window's.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/dialog/bars.h"
#include "platform/dialog/text_callback.h"
#include "platform/user/message.h"

// Styles.
inline constexpr DWORD TTS_ALWAYSTIP = 0x01;  // tips also when the owner is not active (always so here)
inline constexpr DWORD TTS_NOPREFIX = 0x02;

// TOOLINFO's flags.
inline constexpr UINT TTF_IDISHWND = 0x0001;  // uId is a window handle, its rectangle the tool
inline constexpr UINT TTF_CENTERTIP = 0x0002;
inline constexpr UINT TTF_SUBCLASS = 0x0010;

// A tool: `hwnd` and `uId` name it; `rect` (client coordinates of hwnd) is
// where it reacts; `lpszText` its text, or a string resource of `hinst` by
// MAKEINTRESOURCE, or LPSTR_TEXTCALLBACK (asked with TTN_NEEDTEXT).
struct TOOLINFO {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;
  UINT_PTR uId;
  RECT rect;
  HINSTANCE hinst;
  LPSTR lpszText;
  LPARAM lParam;
};
using LPTOOLINFO = TOOLINFO*;

inline constexpr UINT TTM_ACTIVATE = WM_USER + 1;      // wParam TRUE / FALSE
inline constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;  // wParam TTDT_*, lParam's low word milliseconds
inline constexpr UINT TTM_ADDTOOL = WM_USER + 4;       // lParam TOOLINFO*; TRUE when added
inline constexpr UINT TTM_DELTOOL = WM_USER + 5;       // lParam TOOLINFO* (hwnd, uId)
inline constexpr UINT TTM_NEWTOOLRECT = WM_USER + 6;
inline constexpr UINT TTM_RELAYEVENT = WM_USER + 7;    // lParam MSG* of a mouse message
inline constexpr UINT TTM_GETTEXT = WM_USER + 11;      // lParam TOOLINFO* whose lpszText receives the text
inline constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
inline constexpr UINT TTM_POP = WM_USER + 28;

inline constexpr WPARAM TTDT_AUTOMATIC = 0;
inline constexpr WPARAM TTDT_RESHOW = 1;
inline constexpr WPARAM TTDT_AUTOPOP = 2;
inline constexpr WPARAM TTDT_INITIAL = 3;

inline constexpr int kTooltipInitialDelay = 500;  // ms on the root clock, as the system's default
