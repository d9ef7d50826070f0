// propdeck's exported entry points: the settings sheets, the start commands
// posted to the main program, and their module scope. Each runs on the
// caller's thread with propdeck's resources first.
#pragma once

#include "devgate/devgate.h"
#include "platform/windows.h"

// The settings sheets, modal, owned by `parent`: 1 after OK (the pages
// written to the device), else 0. The send and receive sheets open once per
// root: a second caller brings the first owner forward and gets 0. The
// device settings sheet opens once per caption: 1 when it is already there.
int WINAPI PROP_SendFaxSettings(HWND parent, VdiClient client);
int WINAPI PROP_ReceiveFaxSettings(HWND parent, VdiClient client);
int WINAPI PROP_LMSettings(HWND parent, VdiClient client);
int WINAPI PROP_ScanEmailSettings(HWND parent, VdiClient client);
// The driver's document properties on the suite's printer: IDOK (stored as
// the printer's devmode) or IDCANCEL, 0 when storing failed or after the
// system's error text was shown. On Windows 95/98 "drvmode32"'s
// ExtDeviceMode: 0 when it answered 0, else 1.
int WINAPI PROP_PrintSettings(HWND parent, VdiClient client);

// Posted to the main program's hidden window with the caller's wParam (its
// window) and lParam (its reply message) unchanged; the post's result, 0
// when the main program is not running.
BOOL WINAPI PROP_StartFax(WPARAM wparam, LPARAM lparam);
BOOL WINAPI PROP_StartCopy(WPARAM wparam, LPARAM lparam);
BOOL WINAPI PROP_StartScan(WPARAM wparam, LPARAM lparam);
BOOL WINAPI PROP_StartEmailScan(WPARAM wparam, LPARAM lparam);
BOOL WINAPI PROP_CloseAutoPrompt();
BOOL WINAPI PROP_MinimizeAutoPrompt();

namespace propdeck {

// The main program's message numbers.
inline constexpr UINT kStartFaxMessage = 3024;
inline constexpr UINT kQuickNoteMessage = 3025;
inline constexpr UINT kStartCopyMessage = 3026;
inline constexpr UINT kStartScanMessage = 3028;
inline constexpr UINT kAboutMessage = 3030;
inline constexpr UINT kCloseAutoPromptMessage = 3031;
inline constexpr UINT kMinimizeAutoPromptMessage = 3032;
inline constexpr UINT kStartEmailScanMessage = 3036;

// Posts to the main program's hidden window; FALSE when it is not running.
BOOL PostToMainProgram(UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace propdeck

// The tours; both arguments are ignored. 1 when the player runs (or already
// did) and when the user cancelled the wait for the disc, else 0.
int WINAPI PROP_ProductTour(WPARAM, LPARAM);
int WINAPI PROP_StartMediaTour(WPARAM, LPARAM);

// The pop-up menus at the cursor, owned by `caller`: 1 when a command was
// carried out and reported (the caller gets (reply, 1, 1) for a program the
// settings menu started, (reply, 1, 0) for any other success, unless the
// command answered it itself), else 0.
BOOL WINAPI PROP_DisplaySettings(HWND caller, UINT reply);
BOOL WINAPI PROP_DisplayMoreFax(HWND caller, UINT reply);
BOOL WINAPI PROP_DisplayHelp(HWND caller, UINT reply);

// The help centre (link 1004) for the caller's device; then (reply, 0, 0)
// posted to the caller and the post's result; 0 without a client.
BOOL WINAPI PROP_StartHelp(HWND caller, UINT reply);

// A page scanned by the device manager into a new temporary "SFF" file,
// then printed through the viewer by _PROP_FinishFaxScan@20 with `text`;
// 1 when the device manager took the job. The first two arguments are not
// used.
int WINAPI PROP_StartFaxScan(DWORD, DWORD, LPCSTR text);
// The scan's end, in the device manager's process: (text, its length, pages,
// scan file, status). 1 when the viewer was started.
int WINAPI PROP_FinishFaxScan(LPVOID extra, WORD length, int pages, LPCSTR file, LONG status);
