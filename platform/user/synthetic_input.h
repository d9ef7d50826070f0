// Synthetic key presses and the US keyboard layout. keybd_event and
// SendInput post WM_KEYDOWN/WM_KEYUP (WM_SYSKEYDOWN/WM_SYSKEYUP while Alt is
// held without Ctrl) to the calling thread's focus window, else its active
// window. GetKeyState changes as the thread takes each of those messages,
// as Windows keeps a thread's key state in step with its queue, so a posted
// V seen with Ctrl held reads Ctrl down however late it is taken.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr DWORD KEYEVENTF_EXTENDEDKEY = 0x0001;
inline constexpr DWORD KEYEVENTF_KEYUP = 0x0002;
inline constexpr DWORD KEYEVENTF_UNICODE = 0x0004;  // not kept: such an input is not inserted
inline constexpr DWORD KEYEVENTF_SCANCODE = 0x0008;

inline constexpr DWORD INPUT_MOUSE = 0;
inline constexpr DWORD INPUT_KEYBOARD = 1;
inline constexpr DWORD INPUT_HARDWARE = 2;

inline constexpr UINT MAPVK_VK_TO_VSC = 0;
inline constexpr UINT MAPVK_VSC_TO_VK = 1;
inline constexpr UINT MAPVK_VK_TO_CHAR = 2;
inline constexpr UINT MAPVK_VSC_TO_VK_EX = 3;

inline constexpr int VK_LSHIFT = 0xA0;
inline constexpr int VK_RSHIFT = 0xA1;
inline constexpr int VK_LCONTROL = 0xA2;
inline constexpr int VK_RCONTROL = 0xA3;
inline constexpr int VK_LMENU = 0xA4;
inline constexpr int VK_RMENU = 0xA5;

struct MOUSEINPUT {
  LONG dx;
  LONG dy;
  DWORD mouseData;
  DWORD dwFlags;
  DWORD time;
  ULONG_PTR dwExtraInfo;
};

struct KEYBDINPUT {
  WORD wVk;
  WORD wScan;
  DWORD dwFlags;
  DWORD time;
  ULONG_PTR dwExtraInfo;
};

struct HARDWAREINPUT {
  DWORD uMsg;
  WORD wParamL;
  WORD wParamH;
};

struct INPUT {
  DWORD type;
  union {
    MOUSEINPUT mi;
    KEYBDINPUT ki;
    HARDWAREINPUT hi;
  };
};
using LPINPUT = INPUT*;

PLATFORM_API void keybd_event(BYTE virtual_key, BYTE scan, DWORD flags, ULONG_PTR extra);
// The keyboard inputs are inserted; the answer counts them. Other kinds are
// not (there is no mouse to move). 0 with ERROR_INVALID_PARAMETER when `size`
// is not sizeof(INPUT).
PLATFORM_API UINT SendInput(UINT count, LPINPUT inputs, int size);
// The key in the low byte, the shift state in the high byte (1 Shift, 2 Ctrl),
// -1 for a character no key types.
PLATFORM_API SHORT VkKeyScan(CHAR c);
// Scan codes of set 1 and characters of the US layout; 0 for none.
PLATFORM_API UINT MapVirtualKey(UINT code, UINT map_type);

struct MSG;

namespace lumaro::user {
// Called as a thread takes a message from its queue: a synthetic key's
// state takes effect then.
void NoteMessageTaken(const MSG& msg);
}  // namespace lumaro::user
