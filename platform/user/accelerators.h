// Accelerator tables: key presses that a program's message loop turns into
// commands, loaded from a module's ACCELERATORS resource or made in code.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/user/message.h"

#define RT_ACCELERATOR MAKEINTRESOURCE(9)

inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FNOINVERT = 0x02;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
using LPACCEL = ACCEL*;

PLATFORM_API HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
PLATFORM_API HACCEL CreateAcceleratorTable(LPACCEL entries, int count);
PLATFORM_API BOOL DestroyAcceleratorTable(HACCEL table);
// A key-down (virtual keys, with the Shift, Ctrl and Alt states of
// GetKeyState) or character message that matches an entry is sent to
// `hwnd` as WM_COMMAND (high word 1, low word the command): TRUE then, and
// the message is not to be translated or dispatched.
PLATFORM_API int TranslateAccelerator(HWND hwnd, HACCEL table, LPMSG msg);
