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
inline constexpr UINT kRemovePeerProp = WM_USER + 15;  // sent: answers RemoveProp(own window, kPeerProp)
inline constexpr UINT kReadProp = WM_USER + 16;        // sent: answers GetProp(window wParam, kHomeProp)
inline constexpr UINT kSetPasteEnabled = WM_USER + 17;  // sent: the next WM_INITMENUPOPUP of Edit enables Paste (wParam 1) or greys it
inline constexpr UINT kMenuInits = WM_USER + 18;       // sent: answers the WM_INITMENU(POPUP)s that named the peer's own menus, -1 after one that did not
inline constexpr UINT kDestroySelf = WM_USER + 19;     // posted: destroy the window, keep running

inline constexpr const char* kPeerProp = "OleEndPointID";
inline constexpr const char* kHomeProp = "Viewer.Mark";
inline constexpr DWORD kPeerExStyle = 0x00000010;  // WS_EX_ACCEPTFILES, set by the props peer
// The peer's menu bar: "&File" (Open 100, a separator, Exit 101) and "&Edit"
// (Copy 200, Paste 201 greyed, and "&More" with Deep 300 checked).
inline constexpr UINT kPasteCommand = 201;

}  // namespace peer
