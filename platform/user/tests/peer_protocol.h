// Messages between the cross-process tests and their peer program.
#pragma once

#include "platform/user/message.h"

namespace peer {

inline constexpr const char* kClass = "UserTestPeer";
inline constexpr const char* kTestClass = "UserTestHome";

inline constexpr UINT kNumbered = WM_USER + 1;     // posted: wParam sender, lParam sequence number
inline constexpr UINT kDouble = WM_USER + 2;       // sent: answers wParam * 2
inline constexpr UINT kReport = WM_USER + 3;       // sent: answers the numbered posts seen in order (-1 out of order)
inline constexpr UINT kSendBack = WM_USER + 4;     // posted: send kDouble(lParam) to window wParam, keep the answer
inline constexpr UINT kSentBackAnswer = WM_USER + 5;  // sent: answers what kSendBack got back
inline constexpr UINT kHang = WM_USER + 6;         // sent: never answers
inline constexpr UINT kQuit = WM_USER + 7;         // posted: ends the peer
inline constexpr UINT kStartTimer = WM_USER + 8;   // sent: after wParam ms, post kNumbered(99, 0) to window lParam
inline constexpr UINT kDoubleLater = WM_USER + 9;  // sent: answers wParam * 2 after 200 ms
inline constexpr UINT kCloseTelling = WM_USER + 10;  // posted: destroy the window, sending kClosing from its WM_DESTROY
inline constexpr UINT kClosing = WM_USER + 11;       // sent to window wParam of kCloseTelling: wParam the closing window
inline constexpr UINT kShowForPaint = WM_USER + 12;  // sent: show the window, nothing pending, no paint counted
inline constexpr UINT kPaints = WM_USER + 13;        // sent: answers the WM_PAINTs since kShowForPaint
inline constexpr UINT kLastPaint = WM_USER + 14;     // sent: the last paint's rectangle, a byte a side (l, t, r, b)

}  // namespace peer
