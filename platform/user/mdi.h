// The multiple-document interface: the "MDICLIENT" window that holds a
// frame's document windows, the messages that make, activate, maximise,
// arrange and destroy them, and the default procedures of the frame and of
// its children. A maximised child fills the client and its title joins the
// frame's as "Frame - [Child]"; the frame's window menu lists the children.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

inline constexpr UINT WM_CHILDACTIVATE = 0x0022;
inline constexpr UINT WM_INITMENUPOPUP = 0x0117;
inline constexpr UINT WM_MDICREATE = 0x0220;
inline constexpr UINT WM_MDIDESTROY = 0x0221;
inline constexpr UINT WM_MDIACTIVATE = 0x0222;
inline constexpr UINT WM_MDIRESTORE = 0x0223;
inline constexpr UINT WM_MDINEXT = 0x0224;
inline constexpr UINT WM_MDIMAXIMIZE = 0x0225;
inline constexpr UINT WM_MDITILE = 0x0226;
inline constexpr UINT WM_MDICASCADE = 0x0227;
inline constexpr UINT WM_MDIGETACTIVE = 0x0229;
inline constexpr UINT WM_MDISETMENU = 0x0230;
inline constexpr UINT WM_MDIREFRESHMENU = 0x0234;

inline constexpr DWORD WS_EX_MDICHILD = 0x00000040;
inline constexpr UINT MDITILE_VERTICAL = 0x0000;
inline constexpr UINT MDITILE_HORIZONTAL = 0x0001;
inline constexpr UINT SC_NEXTWINDOW = 0xF040;

inline constexpr char kMdiClientClass[] = "MDICLIENT";
// The window menu lists at most this many children.
inline constexpr int kMdiMenuChildren = 9;

// The creation parameter of an "MDICLIENT" window.
struct CLIENTCREATESTRUCT {
  HMENU hWindowMenu;
  UINT idFirstChild;
};

// WM_MDICREATE's record; a child gets it as its CREATESTRUCT's lpCreateParams.
struct MDICREATESTRUCT {
  LPCSTR szClass;
  LPCSTR szTitle;
  HINSTANCE hOwner;
  int x;
  int y;
  int cx;
  int cy;
  DWORD style;
  LPARAM lParam;
};

PLATFORM_API LRESULT DefFrameProc(HWND frame, HWND client, UINT msg, WPARAM wparam, LPARAM lparam);
PLATFORM_API LRESULT DefMDIChildProc(HWND child, UINT msg, WPARAM wparam, LPARAM lparam);
// Ctrl+F4 closes and Ctrl+F6 moves to the next child: TRUE when the key was one.
PLATFORM_API BOOL TranslateMDISysAccel(HWND client, const MSG* msg);

namespace lumaro::user {
// Registers "MDICLIENT" in this process (once).
void RegisterMdiClientClass();
}  // namespace lumaro::user
