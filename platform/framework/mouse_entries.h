// Message map entries of the mouse (activation and the button messages)
// and of notifications a control's parent hands back to the control
// (ON_CONTROL_REFLECT: the control's own handler of BN_CLICKED and such).
#pragma once

#include "platform/framework/wnd.h"
#include "platform/user/mouse_activate.h"

// Reflected messages are looked up under this base plus the message.
inline constexpr UINT WM_REFLECT_BASE = 0xBC00;

// The handler gets the top-level window, the hit-test code and the mouse message.
#define ON_WM_MOUSEACTIVATE()                                                                               \
  {WM_MOUSEACTIVATE, 0, 0, 0,                                                                               \
   LUMARO_THUNK(return self->OnMouseActivate(                                                              \
                    CWnd::FromHandle(HWND::FromValue(static_cast<uint32_t>(wParam))), LOWORD(lParam),       \
                    HIWORD(lParam));)},
#define LUMARO_MOUSE_ENTRY(message, memberFxn)                                                                \
  {message, 0, 0, 0,                                                                                          \
   LUMARO_THUNK(self->memberFxn(static_cast<UINT>(wParam),                                                    \
                                CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)))); \
                return 0;)},
#define ON_WM_LBUTTONDOWN() LUMARO_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() LUMARO_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() LUMARO_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() LUMARO_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() LUMARO_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() LUMARO_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)

// A notification `code` the control sends its parent, handled by the control.
#define ON_CONTROL_REFLECT(code, memberFxn) \
  {WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, LUMARO_THUNK(self->memberFxn(); return 0;)},
