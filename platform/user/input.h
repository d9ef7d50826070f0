// Keyboard focus, key state, beeps, the clipboard and the order of sibling
// windows. There is no keyboard: key state follows what scripted input
// presses (lumaro::user::SetKeyDown), and beeps are counted for tests.
#pragma once

#include <string>

#include "platform/base/export.h"
#include "platform/base/handles.h"
#include "platform/base/wintypes.h"
#include "platform/user/clipboard.h"

inline constexpr int VK_LBUTTON = 0x01;
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F4 = 0x73;
inline constexpr int VK_NUMLOCK = 0x90;
inline constexpr int VK_SCROLL = 0x91;
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_F6 = 0x75;
inline constexpr int VK_OEM_1 = 0xBA;
inline constexpr int VK_OEM_PLUS = 0xBB;
inline constexpr int VK_OEM_COMMA = 0xBC;
inline constexpr int VK_OEM_MINUS = 0xBD;
inline constexpr int VK_OEM_PERIOD = 0xBE;
inline constexpr int VK_OEM_2 = 0xBF;
inline constexpr int VK_OEM_3 = 0xC0;
inline constexpr int VK_OEM_4 = 0xDB;
inline constexpr int VK_OEM_5 = 0xDC;
inline constexpr int VK_OEM_6 = 0xDD;
inline constexpr int VK_OEM_7 = 0xDE;

inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;

inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_BITMAP = 2;
inline constexpr UINT CF_DIB = 8;
inline constexpr UINT WM_CAPTURECHANGED = 0x0215;

using WNDENUMCHILDPROC = BOOL(CALLBACK*)(HWND, LPARAM);

PLATFORM_API HWND SetFocus(HWND hwnd);
// The window of this thread that takes the mouse wherever the pointer is.
PLATFORM_API HWND SetCapture(HWND hwnd);
PLATFORM_API HWND GetCapture();
PLATFORM_API BOOL ReleaseCapture();
PLATFORM_API HWND GetFocus();
PLATFORM_API HWND GetActiveWindow();
PLATFORM_API HWND SetActiveWindow(HWND hwnd);
PLATFORM_API SHORT GetKeyState(int virtual_key);
PLATFORM_API SHORT GetAsyncKeyState(int virtual_key);
PLATFORM_API BOOL MessageBeep(UINT type);
PLATFORM_API BOOL GetCursorPos(LPPOINT point);
PLATFORM_API BOOL SetCursorPos(int x, int y);

// Siblings in Z order: the order in which they were made.
PLATFORM_API HWND GetWindow(HWND hwnd, UINT command);
// Every descendant, each window before its children.
PLATFORM_API BOOL EnumChildWindows(HWND parent, WNDENUMCHILDPROC proc, LPARAM lparam);
PLATFORM_API BOOL ScreenToClient(HWND hwnd, LPPOINT point);
PLATFORM_API BOOL ClientToScreen(HWND hwnd, LPPOINT point);

// The clipboard of the root, shared by its processes (clipboard.cpp): one
// opener at a time across the root, data kept below the root so that it
// outlives the process that put it there. CF_TEXT, CF_DIB, and CF_BITMAP
// made from CF_DIB when asked for. SetClipboardData with no data promises the
// format (delayed rendering, clipboard.h).
PLATFORM_API BOOL OpenClipboard(HWND owner);
PLATFORM_API BOOL CloseClipboard();
PLATFORM_API BOOL EmptyClipboard();
PLATFORM_API HANDLE SetClipboardData(UINT format, HANDLE data);
PLATFORM_API HANDLE GetClipboardData(UINT format);
PLATFORM_API BOOL IsClipboardFormatAvailable(UINT format);
PLATFORM_API int CountClipboardFormats();
PLATFORM_API UINT EnumClipboardFormats(UINT format);
PLATFORM_API HWND GetClipboardOwner();

namespace lumaro::user {

PLATFORM_API void SetKeyDown(int virtual_key, bool down);
PLATFORM_API int BeepCount();
PLATFORM_API void ResetBeepCount();
PLATFORM_API std::string ClipboardText();
PLATFORM_API void SetClipboardText(const std::string& text);
// The character a US keyboard gives for a key with Shift and Ctrl as held
// (Ctrl with a letter gives its control character); 0 for none.
PLATFORM_API char CharOfKey(unsigned virtual_key, bool shift, bool ctrl);
// The key and Shift state that type a character; false for none.
PLATFORM_API bool KeyOfChar(char c, unsigned* virtual_key, bool* shift);

}  // namespace lumaro::user
