// alertbox: the suite's message box and modeless status dialog (one dialog
// with a picture, a bold headline, a message, up to four buttons, an
// optional help button served by the link service, an optional progress
// gauge and a details box), the percentage gauge control "QXLEMSGgauge",
// and the tip dialog with alertbox's resources.
//
// Texts are string pointers, or string IDs below 0x10000 (MAKEINTRESOURCE)
// loaded from the caller's resource module; all are macro-expanded.
#pragma once

#include "platform/windows.h"
#include "uikit/alertbox/alertbox_export.h"

// The parameter record. It never leaves the process, so it holds native
// pointers and handles; `cbSize` is its version tag and must be 76 (a record
// with any other tag is ignored as a whole: an OK box with no texts).
inline constexpr DWORD kVorneMsgBoxParamsSize = 76;

struct VORNEMSGBOXPARAMS {
  DWORD cbSize;         // kVorneMsgBoxParamsSize
  HWND hwndOwner;       // may be null
  DWORD dwType;         // kMsgTypeButtonSetMask | kMsgTypeDefaultMask
  DWORD dwOptions;      // kMsgOption...
  DWORD dwStyle;        // help link, category, kMsgStyleHelpLink, severity
  DWORD dwDeviceID;     // passed to the link service
  DWORD dwPicture;      // 1 to 9; 0 = chosen from the category
  HMODULE hModule;      // of text IDs, button text IDs and the caller's picture; may be null
  UINT uBitmapID;       // the caller's picture; 0 = a built-in one
  UINT uMaskID;         // its mask
  LPCSTR lpszText;      // the message
  LPCSTR lpszHeadline;
  LPCSTR lpszButton[4]; // null: the standard label
  HWND hwndNotify;      // status dialog: told of a press
  UINT uNotifyMsg;      // status dialog: with the owner when hwndNotify is null
  UINT uMacroTableID;   // first string of an extra macro table; 0 = none
};
using LPVORNEMSGBOXPARAMS = VORNEMSGBOXPARAMS*;

// Type word: the button set and which button is the default.
inline constexpr DWORD kMsgTypeButtonSetMask = 0x000F;
inline constexpr DWORD kMsgTypeDefaultMask = 0x0F00;
inline constexpr DWORD kMsgTypeDefaultShift = 8;
// Option bits.
inline constexpr DWORD kMsgOptionNoActivate = 0x0001;  // not shown or activated (status dialog); focus left alone
inline constexpr DWORD kMsgOptionGauge = 0x0008;       // shows the progress gauge
// Style word.
inline constexpr DWORD kMsgStyleHelpLinkMask = 0x0000FFFF;
inline constexpr DWORD kMsgStyleCategoryMask = 0x00FF0000;
inline constexpr DWORD kMsgStyleCategoryShift = 16;
inline constexpr DWORD kMsgStyleHelpLink = 0x01000000;  // a help button through the link service
inline constexpr DWORD kMsgStyleSeverityMask = 0x70000000;
inline constexpr DWORD kMsgStyleSeverityShift = 28;

// Results besides the buttons' own.
inline constexpr int kMsgResultHelp = 9;
inline constexpr int kMsgResultFirstLabel = 11;  // a caller-labelled button: 11 + its position
inline constexpr int kMsgErrorNoMemory = -1;
inline constexpr int kMsgErrorNotCreated = -5;
inline constexpr int kMsgErrorModalLoop = -6;
inline constexpr int kStatusErrorNoObject = -2;
inline constexpr int kStatusErrorNotDestroyed = -3;
inline constexpr int kStatusErrorNoWindow = -4;

// The status dialog's messages.
inline constexpr UINT kStatusResetContent = 1125;
inline constexpr UINT kStatusAddString = 1126;
inline constexpr UINT kStatusSetProgress = 1127;
inline constexpr UINT kStatusIncrementProgress = 1128;
inline constexpr UINT kStatusSetMessage = 1129;
inline constexpr UINT kStatusEnableButtons = 1130;

// The gauge's class and messages.
inline constexpr char kGaugeClass[] = "QXLEMSGgauge";
inline constexpr UINT kGaugeSetRange = WM_USER;
inline constexpr UINT kGaugeGetRange = WM_USER + 1;
inline constexpr UINT kGaugeSetPosition = WM_USER + 2;
inline constexpr UINT kGaugeGetPosition = WM_USER + 3;
inline constexpr UINT kGaugeStep = WM_USER + 4;
inline constexpr DWORD kGaugeVertical = 0x0001;  // window style: fills from the bottom

extern "C" {

// The pressed button's result, or kMsgError...
ALERTBOX_API int VorneMessageBox(HWND owner, DWORD style, DWORD device_id, DWORD picture, HMODULE module,
                                 LPCSTR text, LPCSTR headline, UINT type);
ALERTBOX_API int VorneMessageBoxEx(HWND owner, DWORD style, DWORD device_id, DWORD picture, HMODULE module,
                                   LPCSTR text, LPCSTR headline, UINT type, LPCSTR source_file, LONG line);
ALERTBOX_API int VorneMessageBoxIndirect(const VORNEMSGBOXPARAMS* params);
ALERTBOX_API int VorneMessageBoxIndirectEx(const VORNEMSGBOXPARAMS* params, LPCSTR source_file, LONG line);

// The status dialog's window, or null.
ALERTBOX_API HWND VorneStatusDialog(HWND owner, DWORD style, DWORD device_id, DWORD picture, HMODULE module,
                                    LPCSTR text, LPCSTR headline, UINT type, UINT notify_message);
ALERTBOX_API HWND VorneStatusDialogEx(HWND owner, DWORD style, DWORD device_id, DWORD picture, HMODULE module,
                                      LPCSTR text, LPCSTR headline, UINT type, UINT notify_message,
                                      LPCSTR source_file, LONG line);
ALERTBOX_API HWND VorneStatusDialogIndirect(const VORNEMSGBOXPARAMS* params);
ALERTBOX_API HWND VorneStatusDialogIndirectEx(const VORNEMSGBOXPARAMS* params, LPCSTR source_file, LONG line);

// 0, or kStatusError...
ALERTBOX_API int VorneStatusDialogResetContent(HWND dialog);
ALERTBOX_API int VorneStatusDialogAddString(HWND dialog, LPCSTR text);
ALERTBOX_API int VorneStatusDialogSetProgressMeter(HWND dialog, WORD position);
ALERTBOX_API int VorneStatusDialogIncrementProgressMeter(HWND dialog, WORD step);
ALERTBOX_API int VorneStatusDialogSetMessage(HWND dialog, LPCSTR text);
ALERTBOX_API int VorneStatusDialogEnableButtons(HWND dialog, BOOL enable);
ALERTBOX_API int VorneStatusDialogDestroy(HWND dialog);

ALERTBOX_API LRESULT CALLBACK GaugeWndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// The tip dialog (template 5700, check box 12861, device 0) with `module` as
// the resource module for the call; 2 when it is not shown.
ALERTBOX_API int DidYouKnowDialog(HMODULE module, UINT picture_id, HWND parent, WORD flags, LPCSTR client,
                                  DWORD help_link_id);
ALERTBOX_API int DidYouKnowDialogEx(HMODULE module, UINT picture_id, HWND parent, WORD flags, LPCSTR client,
                                    DWORD help_link_id, DWORD device_id, UINT template_id, UINT check_box_id);

}  // extern "C"
