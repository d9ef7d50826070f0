// The framework's standard command, window and string IDs, which programs'
// resource scripts and message maps name.
#pragma once

#include "platform/base/wintypes.h"

// Zero, so it shares its value with none of the commands below.
inline constexpr UINT ID_SEPARATOR = 0;

inline constexpr UINT ID_FILE_NEW = 0xE100;
inline constexpr UINT ID_FILE_OPEN = 0xE101;
inline constexpr UINT ID_FILE_CLOSE = 0xE102;
inline constexpr UINT ID_FILE_SAVE = 0xE103;
inline constexpr UINT ID_FILE_SAVE_AS = 0xE104;
inline constexpr UINT ID_FILE_PAGE_SETUP = 0xE105;
inline constexpr UINT ID_FILE_PRINT_SETUP = 0xE106;
inline constexpr UINT ID_FILE_PRINT = 0xE107;
// ProcessShellCommand sends this one to the view to print a file named on the command line without
// a dialog.
inline constexpr UINT ID_FILE_PRINT_DIRECT = 0xE108;
inline constexpr UINT ID_FILE_PRINT_PREVIEW = 0xE109;
inline constexpr UINT ID_FILE_SEND_MAIL = 0xE10C;
// The print preview's buttons.
inline constexpr UINT AFX_ID_PREVIEW_CLOSE = 0xE300;
inline constexpr UINT AFX_ID_PREVIEW_NEXT = 0xE302;
inline constexpr UINT AFX_ID_PREVIEW_PREV = 0xE303;
inline constexpr UINT AFX_ID_PREVIEW_PRINT = 0xE304;
// The recent-file list's commands, one per entry.
inline constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;
// An entry's place in the list is its command minus this value: 0xE112 is index 2.
inline constexpr UINT ID_FILE_MRU_FIRST = 0xE110;
// The range holds 16 commands, index 0 to 15. CWinApp's message map routes just these to
// OnRecentFile, so a later entry would have no command.
inline constexpr UINT ID_FILE_MRU_LAST = 0xE11F;

inline constexpr UINT ID_WINDOW_NEW = 0xE130;
inline constexpr UINT ID_WINDOW_ARRANGE = 0xE131;
inline constexpr UINT ID_WINDOW_CASCADE = 0xE132;
inline constexpr UINT ID_WINDOW_TILE_HORZ = 0xE133;
inline constexpr UINT ID_WINDOW_TILE_VERT = 0xE134;
// The range takes in the five window commands above and ends right before ID_APP_ABOUT.
inline constexpr UINT AFX_IDM_WINDOW_FIRST = 0xE130;
inline constexpr UINT AFX_IDM_WINDOW_LAST = 0xE13F;
inline constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;

inline constexpr UINT ID_APP_ABOUT = 0xE140;
inline constexpr UINT ID_APP_EXIT = 0xE141;
inline constexpr UINT ID_NEXT_PANE = 0xE150;
// This and ID_VIEW_STATUS_BAR have the same values as AFX_IDW_TOOLBAR and AFX_IDW_STATUS_BAR
// below, so the command's number is also the bar's window ID. Change them in pairs.
inline constexpr UINT ID_VIEW_TOOLBAR = 0xE800;
inline constexpr UINT ID_VIEW_STATUS_BAR = 0xE801;

inline constexpr UINT ID_INDICATOR_EXT = 0xE700;
inline constexpr UINT ID_INDICATOR_CAPS = 0xE701;
inline constexpr UINT ID_INDICATOR_NUM = 0xE702;
inline constexpr UINT ID_INDICATOR_SCRL = 0xE703;

// Child windows of a frame.
inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
inline constexpr UINT AFX_IDW_DIALOGBAR = 0xE805;
// The four dock bars are numbered without a gap, in the order top, left, right, bottom.
inline constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
inline constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
inline constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
inline constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

// The idle prompt of the status bar.
inline constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;

// The framework's private messages.
inline constexpr UINT WM_SETMESSAGESTRING = 0x0362;
// CWinApp::OnIdle sends this to the main window and its descendants, with TRUE in wParam, once the
// queue runs empty.
inline constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
inline constexpr UINT WM_INITIALUPDATE = 0x0364;
inline constexpr UINT WM_KICKIDLE = 0x036A;

// Frame styles.
inline constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
