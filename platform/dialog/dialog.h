// The dialog manager: dialogs made from templates (a module's resources or a
// record in memory), modal and modeless, with the keyboard rules of dialogs
// (Tab and Shift+Tab through WS_TABSTOP controls, Enter for the default
// button, Escape for Cancel, F1 for help) and the focus among their controls.
#pragma once

#include <functional>
#include <string>

#include "platform/base/export.h"
#include "platform/base/handles.h"
#include "platform/base/wintypes.h"
#include "platform/dialog/combo_box.h"
#include "platform/dialog/controls.h"
#include "platform/dialog/edit_lines.h"
#include "platform/dialog/list_box.h"
#include "platform/dialog/list_view.h"
#include "platform/dialog/tab_control.h"
#include "platform/kernel/dialog_template.h"
#include "platform/kernel/message_box.h"
#include "platform/paint/child_windows.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

using DLGPROC = INT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

inline constexpr DWORD DS_SETFONT = 0x40;
inline constexpr DWORD DS_MODALFRAME = 0x80;
inline constexpr DWORD DS_CONTROL = 0x0400;
inline constexpr DWORD DS_CENTER = 0x0800;
inline constexpr DWORD DS_CONTEXTHELP = 0x2000;
inline constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
inline constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
inline constexpr DWORD WS_EX_CONTEXTHELP = 0x00000400;

inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
inline constexpr WORD DC_HASDEFID = 0x534B;

// Window data of a dialog window: the message result, the dialog procedure
// and a value for its user.
inline constexpr int DWLP_MSGRESULT = 0;
inline constexpr int DWLP_DLGPROC = sizeof(LRESULT);
inline constexpr int DWLP_USER = DWLP_DLGPROC + sizeof(DLGPROC);
inline constexpr int DLGWINDOWEXTRA = DWLP_USER + sizeof(LONG_PTR);

inline constexpr char kDialogClass[] = "#32770";

PLATFORM_API HWND CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param);
PLATFORM_API HWND CreateDialogIndirectParam(HINSTANCE instance, const lumaro::DialogTemplate* dialog, HWND parent,
                                            DLGPROC proc, LPARAM param);
PLATFORM_API INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param);
PLATFORM_API INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const lumaro::DialogTemplate* dialog, HWND parent,
                                            DLGPROC proc, LPARAM param);
PLATFORM_API BOOL EndDialog(HWND dialog, INT_PTR result);
PLATFORM_API LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
PLATFORM_API BOOL IsDialogMessage(HWND dialog, LPMSG msg);
PLATFORM_API HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
PLATFORM_API BOOL MapDialogRect(HWND dialog, LPRECT rect);
PLATFORM_API LONG GetDialogBaseUnits();

PLATFORM_API LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wparam, LPARAM lparam);
PLATFORM_API BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
PLATFORM_API UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
PLATFORM_API BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed);
PLATFORM_API UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed);
PLATFORM_API BOOL CheckDlgButton(HWND dialog, int id, UINT check);
PLATFORM_API UINT IsDlgButtonChecked(HWND dialog, int id);
PLATFORM_API BOOL CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id);

namespace lumaro::dialog {

// The template `name` of a module's resources (the program's for null).
PLATFORM_API bool LoadDialogTemplate(HINSTANCE instance, LPCSTR name, DialogTemplate* out);

// The scripted responder: called with each modal dialog once its loop runs,
// to act as a person would (type, click, pick). A modal dialog that the
// responder leaves open ends with -1 after `timeout_ms` of real time, so a
// test never hangs on a dialog it did not expect.
using ModalResponder = std::function<void(HWND dialog)>;
PLATFORM_API void SetModalResponder(ModalResponder responder, int timeout_ms = 5000);
PLATFORM_API void ClearModalResponder();
// How many modal dialogs ended by the time-out.
PLATFORM_API int ModalTimeoutCount();

}  // namespace lumaro::dialog
