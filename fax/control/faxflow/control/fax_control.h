// Fax control: the hidden window that runs the send and receive machines
// and the fax log on its 5-s timer, in the process that started it, and the
// status calls any process may make.
#pragma once

#include "platform/base/export.h"
#include "platform/windows.h"

#ifdef FAXFLOW_EXPORTS
#define FAXFLOW_CONTROL_API LUMARO_EXPORT
#else
#define FAXFLOW_CONTROL_API
#endif

inline constexpr LONG kFaxControlNoWindow = -3;
inline constexpr LONG kFaxControlNoClients = -5;

// The state bits of IsFaxJobInProgress.
inline constexpr WORD kFaxJobReceiving = 0x1;
inline constexpr WORD kFaxJobSending = 0x2;

inline constexpr std::size_t kFaxSendInfoSize = 28;  // i32 code at 0, the number's first 20 bytes at 8

extern "C" {
// 0 when started or already running; -3 no window; -5 the device clients
// could not be registered (no window and no timer left then).
FAXFLOW_CONTROL_API LONG QXFCInit(HWND progress_window, UINT send_message, UINT receive_message);
// 0 after stopping; -3 when this process runs no fax control.
FAXFLOW_CONTROL_API LONG QXFCTerm();
FAXFLOW_CONTROL_API LRESULT CALLBACK QXFaxCtlWndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
FAXFLOW_CONTROL_API LONG IsFaxJobInProgress(WORD* state);
FAXFLOW_CONTROL_API LONG IsFaxDialogMessage(LPMSG message);
FAXFLOW_CONTROL_API LONG GetFaxSendInfo(BYTE* buffer);
FAXFLOW_CONTROL_API LONG GetFaxReceiveInfo(DWORD* code);
// The dialog procedures of the blocked-number prompt (dialog 5300) and of
// the receive notices (5301, 5302).
FAXFLOW_CONTROL_API INT_PTR CALLBACK DlgProcAskRemoveBlacklist(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
FAXFLOW_CONTROL_API INT_PTR CALLBACK DlgProcReceive(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
}
