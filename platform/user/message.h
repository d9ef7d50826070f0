// Messages and queues. Every thread that owns windows has one message queue.
// A post lands in the queue of the window's thread, in this process or in any
// other process of the root; a send to a window of another thread or process
// waits for its answer while the caller goes on serving the sends addressed to
// it, and fails at once when the receiving process ends. A queue holds a
// bounded number of posted messages: a post to a full queue fails with
// ERROR_NOT_ENOUGH_QUOTA, one to a window that is gone or being destroyed with
// ERROR_INVALID_WINDOW_HANDLE.
#pragma once

#include <cstddef>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
using LPMSG = MSG*;

// The data of WM_COPYDATA, copied into the receiving process.
struct COPYDATASTRUCT {
  ULONG_PTR dwData;
  DWORD cbData;
  LPVOID lpData;
};
using PCOPYDATASTRUCT = COPYDATASTRUCT*;

using TIMERPROC = void(CALLBACK*)(HWND, UINT, UINT_PTR, DWORD);

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
// A window's icons (ICON_BIG, ICON_SMALL), kept for it by DefWindowProc:
// WM_SETICON answers the one it replaces, WM_GETICON the one it holds.
inline constexpr UINT WM_GETICON = 0x007F;
inline constexpr UINT WM_SETICON = 0x0080;
inline constexpr WPARAM ICON_SMALL = 0;
inline constexpr WPARAM ICON_BIG = 1;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUERYENDSESSION = 0x0011;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_WININICHANGE = 0x001A;
inline constexpr UINT WM_SETTINGCHANGE = WM_WININICHANGE;
inline constexpr UINT WM_ENDSESSION = 0x0016;
inline constexpr UINT WM_TIMECHANGE = 0x001E;
inline constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
inline constexpr UINT WM_COPYDATA = 0x004A;
inline constexpr UINT WM_NCCREATE = 0x0081;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_POWERBROADCAST = 0x0218;
inline constexpr UINT WM_USER = 0x0400;

// Power events (WM_POWERBROADCAST's wParam). Nothing raises them here: a
// test sends the message itself, to a window or to HWND_BROADCAST.
inline constexpr WPARAM PBT_APMSUSPEND = 4;
inline constexpr WPARAM PBT_APMRESUMECRITICAL = 6;
inline constexpr WPARAM PBT_APMRESUMESUSPEND = 7;

// PeekMessage options.
inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
inline constexpr UINT PM_NOYIELD = 0x0002;

// SendMessageTimeout options.
inline constexpr UINT SMTO_NORMAL = 0x0000;
inline constexpr UINT SMTO_BLOCK = 0x0001;
inline constexpr UINT SMTO_ABORTIFHUNG = 0x0002;

inline constexpr UINT USER_TIMER_MINIMUM = 10;

PLATFORM_API BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
PLATFORM_API LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
// Waits at most `timeout_ms` of the root's clock; answers 0 on a time-out or a
// failed send, with the last error set, and the window's answer in *result.
PLATFORM_API LRESULT SendMessageTimeout(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, UINT flags,
                                        UINT timeout_ms, DWORD_PTR* result);
PLATFORM_API BOOL InSendMessage();

PLATFORM_API BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filter_min, UINT filter_max);
PLATFORM_API BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filter_min, UINT filter_max, UINT remove);
PLATFORM_API BOOL TranslateMessage(const MSG* msg);
PLATFORM_API LRESULT DispatchMessage(const MSG* msg);
PLATFORM_API void PostQuitMessage(int exit_code);
PLATFORM_API BOOL WaitMessage();

// Timers run on the root's clock: a test that runs the clock fast sees them
// fire in order, fast.
PLATFORM_API UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC proc);
PLATFORM_API BOOL KillTimer(HWND hwnd, UINT_PTR id);

namespace lumaro::user {

// The number of posted messages a queue created after this call holds (10000
// by default). Tests lower it to reach the full-queue failure.
PLATFORM_API void SetMessageQueueLimit(std::size_t limit);
// Posted messages waiting in the calling thread's queue.
PLATFORM_API std::size_t PendingMessageCount();
// Sends from other threads or processes waiting in the calling thread's queue.
PLATFORM_API std::size_t PendingSendCount();
// Connections from other processes that this process's port is reading.
PLATFORM_API std::size_t ServedConnectionCount();

}  // namespace lumaro::user
