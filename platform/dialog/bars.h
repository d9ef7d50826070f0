// The common controls of a frame's bars: the progress bar
// ("msctls_progress32"), the status bar ("msctls_statusbar32", up to 256
// parts, each text with its border style) and the toolbar
// ("ToolbarWindow32": buttons with images cut from bitmaps, separators,
// enabled, checked, pressed and hidden states; a click on an enabled button
// sends WM_COMMAND to the parent; disabled images are drawn embossed).
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/dialog/controls.h"
#include "platform/user/message.h"

inline constexpr char PROGRESS_CLASS[] = "msctls_progress32";
inline constexpr char STATUSCLASSNAME[] = "msctls_statusbar32";
inline constexpr char TOOLBARCLASSNAME[] = "ToolbarWindow32";
// A tip: a pop-up showing its window text on the info colours, sized to it.
inline constexpr char TOOLTIPS_CLASS[] = "tooltips_class32";

inline constexpr UINT PBM_SETRANGE = WM_USER + 1;
inline constexpr UINT PBM_SETPOS = WM_USER + 2;
inline constexpr UINT PBM_DELTAPOS = WM_USER + 3;
inline constexpr UINT PBM_SETSTEP = WM_USER + 4;
inline constexpr UINT PBM_STEPIT = WM_USER + 5;
inline constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
inline constexpr UINT PBM_GETRANGE = WM_USER + 7;
inline constexpr UINT PBM_GETPOS = WM_USER + 8;

inline constexpr UINT SB_SETTEXT = WM_USER + 1;
inline constexpr UINT SB_GETTEXT = WM_USER + 2;
inline constexpr UINT SB_GETTEXTLENGTH = WM_USER + 3;
inline constexpr UINT SB_SETPARTS = WM_USER + 4;
inline constexpr UINT SB_GETPARTS = WM_USER + 6;
inline constexpr UINT SB_SIMPLE = WM_USER + 9;
inline constexpr UINT SB_GETRECT = WM_USER + 10;
inline constexpr UINT SBT_NOBORDERS = 0x0100;
inline constexpr UINT SBT_POPOUT = 0x0200;
inline constexpr UINT SB_SIMPLEID = 0x00FF;  // the part index of the simple text
inline constexpr int kStatusBarMaxParts = 256;
inline constexpr int kStatusBarHeight = 20;

inline constexpr UINT TB_ENABLEBUTTON = WM_USER + 1;
inline constexpr UINT TB_CHECKBUTTON = WM_USER + 2;
inline constexpr UINT TB_PRESSBUTTON = WM_USER + 3;
inline constexpr UINT TB_HIDEBUTTON = WM_USER + 4;
inline constexpr UINT TB_ISBUTTONENABLED = WM_USER + 9;
inline constexpr UINT TB_ISBUTTONCHECKED = WM_USER + 10;
inline constexpr UINT TB_SETSTATE = WM_USER + 17;
inline constexpr UINT TB_GETSTATE = WM_USER + 18;
inline constexpr UINT TB_ADDBITMAP = WM_USER + 19;
inline constexpr UINT TB_ADDBUTTONS = WM_USER + 20;
inline constexpr UINT TB_GETBUTTON = WM_USER + 23;
inline constexpr UINT TB_BUTTONCOUNT = WM_USER + 24;
inline constexpr UINT TB_COMMANDTOINDEX = WM_USER + 25;
inline constexpr UINT TB_GETITEMRECT = WM_USER + 29;
inline constexpr UINT TB_BUTTONSTRUCTSIZE = WM_USER + 30;
inline constexpr UINT TB_SETBUTTONSIZE = WM_USER + 31;
inline constexpr UINT TB_SETBITMAPSIZE = WM_USER + 32;
inline constexpr UINT TB_AUTOSIZE = WM_USER + 33;
inline constexpr UINT TB_SETBUTTONINFO = WM_USER + 66;
inline constexpr UINT TB_HITTEST = WM_USER + 69;
inline constexpr DWORD TBIF_STYLE = 0x00000008;
inline constexpr DWORD TBIF_BYINDEX = 0x80000000;
// Buttons laid out top to bottom (a bar on the left or right).
inline constexpr DWORD CCS_VERT = 0x00000080;

inline constexpr BYTE TBSTATE_CHECKED = 0x01;
inline constexpr BYTE TBSTATE_PRESSED = 0x02;
inline constexpr BYTE TBSTATE_ENABLED = 0x04;
inline constexpr BYTE TBSTATE_HIDDEN = 0x08;
inline constexpr BYTE TBSTYLE_BUTTON = 0x00;
inline constexpr BYTE TBSTYLE_SEP = 0x01;
inline constexpr BYTE TBSTYLE_CHECK = 0x02;
inline constexpr int kToolbarSeparatorWidth = 8;

struct TBBUTTON {
  int iBitmap;
  int idCommand;
  BYTE fsState;
  BYTE fsStyle;
  DWORD_PTR dwData;
  INT_PTR iString;
};

// A tool's tip text asked of its owner: WM_NOTIFY with TTN_NEEDTEXT, the
// tool's command in hdr.idFrom; the owner fills szText or points lpszText.
inline constexpr UINT TTN_NEEDTEXT = static_cast<UINT>(-520);
struct NMTTDISPINFO {
  NMHDR hdr;
  LPSTR lpszText;
  char szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
};

// TB_SETBUTTONINFO's record; only the style (TBIF_STYLE) is taken.
struct TBBUTTONINFO {
  UINT cbSize;
  DWORD dwMask;
  int idCommand;
  int iImage;
  BYTE fsState;
  BYTE fsStyle;
  WORD cx;
  DWORD_PTR lParam;
  LPSTR pszText;
  int cchText;
};

// A bitmap of images side by side: `nID` a bitmap resource of `hInst`, or
// with no module the bitmap handle's value.
struct TBADDBITMAP {
  HINSTANCE hInst;
  UINT_PTR nID;
};
