// alertmon: the status monitor of the printing system. A client takes a
// handle for its name and raises 32-bit alert codes; each alert is shown as a
// modal message box or a modeless status dialog drawn by alertbox, with texts
// from the resource module alertres. It also starts the link launcher and
// the help-link launcher, and has an error dialog procedure that a client
// runs on a dialog template of its own.
//
// Alert code: bits 31-30 ignored; bit 28 set: a message box, clear: a
// modeless status dialog (0x30000000 to 0x30000002 are refused); bits 27-24
// the kind (2, 7 and 8 take button style 1; 15 reads the printer's
// capability file); 23-16 the error dialog's picture (bitmap 0x300 + value);
// 15-8 the help topic; 7-0 the string index (message 0x400 + index, headline
// 0x500 + index).
//
// Strings are UTF-16. A client calls a handle from one thread at a time;
// several clients may call on several threads at once.
#pragma once

#include <cstdint>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/paint/child_windows.h"

#ifdef ALERTMON_EXPORTS
#define ALERTMON_API LUMARO_EXPORT
#else
#define ALERTMON_API
#endif

// A client's handle (see mon_handle.h); callers only pass it back.
struct MonHandle;

// Messages to a client's notify window (its own window numbers).
inline constexpr UINT kMonAnswerMessage = 1074;   // posted: wParam the button; lParam 0, or from the error dialog 1 error / 0 warning
inline constexpr UINT kMonStartedMessage = 1075;  // sent when a modeless alert starts: wParam the host window

// Results of the raising calls.
inline constexpr std::int32_t kMonCleared = 1;
inline constexpr std::int32_t kMonShownOrRefused = 255;

extern "C" {

// The client's handle (the same for the same name in any letter case, its
// count raised), or null when the resource module cannot be loaded.
ALERTMON_API MonHandle* MonUseMonitor(const char16_t* client);
// The count left; 0 when the handle is freed (or null).
ALERTMON_API std::int32_t MonFreeMonitor(MonHandle* handle);

// 1 after clearing (code 0); 255 when refused, repeated or shown modeless;
// a message box's button; 0 when nothing could be shown.
ALERTMON_API std::int32_t MonDoError(MonHandle* handle, std::uint32_t code, std::uint16_t line, std::uint16_t model,
                                     HWND window, const char16_t* source_file, std::uint16_t keep_cancel);
// 0 while a modeless alert shows, else as MonDoError.
ALERTMON_API std::int32_t MonDoWarning(MonHandle* handle, std::uint32_t code, std::uint16_t model, HWND window,
                                       std::uint16_t keep_cancel);
ALERTMON_API std::int32_t MonDialogActive(MonHandle* handle);
ALERTMON_API void MonRemoveDialog(MonHandle* handle);

// A message box of alertres's texts: caption and text are string IDs when
// their value is at most 0xFFFF, else strings. The button; 0 when a string
// is missing.
ALERTMON_API std::int32_t MonDoMessage(MonHandle* handle, const char16_t* caption, const char16_t* text, UINT type);
ALERTMON_API std::int32_t MonLoadString(MonHandle* handle, UINT id, char16_t* buffer, std::int32_t size);
// The loaded template (LoadResource's handle) of alertres, null when absent;
// a name at most 0xFFFF is an ID.
ALERTMON_API HGLOBAL MonLoadTemplate(MonHandle* handle, const char16_t* name);
// Copies the caption of the handle's last error dialog (65 units).
ALERTMON_API void MonLoadDialogCaption(MonHandle* handle, char16_t* buffer);

// Start the link launcher ("linkexec.EXE" in the printer driver directory)
// and the help-link launcher ("helplaunch.EXE" in the program directory):
// 0 when started, -2803 when the start failed or the command line is over
// its limit.
ALERTMON_API std::int32_t MonDoGorselLink(char16_t component, std::uint32_t link, std::uint16_t model);
ALERTMON_API std::int32_t MonDoNebroLink(std::uint32_t device, std::uint32_t link, HWND window);

// The error dialog: its procedure (lParam of WM_INITDIALOG is the handle)
// and its handlers.
ALERTMON_API INT_PTR CALLBACK ErrorDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
ALERTMON_API BOOL ErrOnInitDialog(HWND dialog, WPARAM wparam, MonHandle* handle);
ALERTMON_API void ErrOnCommand(HWND dialog, int id, HWND control, UINT notification);
ALERTMON_API HBRUSH ErrOnCtlColor(HWND dialog, HDC dc, HWND control, UINT type);
ALERTMON_API void ErrOnDrawItem(HWND dialog, const DRAWITEMSTRUCT* item);

}  // extern "C"
