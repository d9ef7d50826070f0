// The TWAIN session's hidden window ("TwainAPIWnd") and its class, and the
// requests the source makes of the application through the manager.
#pragma once

#include "scan/scanport/twain_client_record.h"

namespace scanport {

inline constexpr UINT WM_TWAINUI_CLOSED = 1032;  // wParam 1 start, 2 cancel
inline constexpr UINT WM_TWAINSCAN_DONE = 1033;  // wParam the scan client's notice code
inline constexpr WPARAM kUiStart = 1;
inline constexpr WPARAM kUiCancel = 2;

BOOL RegisterTwainWindowClass();
BOOL UnregisterTwainWindowClass();
HWND CreateTwainWindow(TwainSessionHandle session);

// Posts WM_TWAINUI_CLOSED to the session's window, retrying while its queue
// is full with the thread's messages dispatched in between, as long as the
// window exists and at most 5000 ms; false when it could not be posted.
bool PostUiClosed(HWND window, WPARAM code);

// Removes the starts and cancels posted to the session's window and not yet
// dispatched: they belong to an enable the application has left, and a
// close request of the run before would otherwise reach the next enable
// ahead of its MSG_XFERREADY.
void DropUiClosedPosts(HWND window);

// MSG_XFERREADY or MSG_CLOSEDSREQ to the session's application, through the
// manager's DSM_Entry (its ordinal 1); the answer is not looked at.
void RequestOfApplication(TwainClient& session, TW_UINT16 message);

}  // namespace scanport
