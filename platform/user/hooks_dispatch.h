// Where the window layer runs the root's hooks (internal to platform): before
// a window procedure of this process handles a sent message, and when a
// top-level window of this process without an owner is made or destroyed.
// Each call costs a look at the hook table's version while no hook is set.
#pragma once

#include "platform/base/wintypes.h"

namespace lumaro::user {

// The WH_CALLWNDPROC hooks; `same_thread` when the sender is the serving thread.
void RunCallWndProcHooks(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, bool same_thread);
// The WH_SHELL hooks with HSHELL_WINDOWCREATED or HSHELL_WINDOWDESTROYED, the
// window in wParam and this process's ID in lParam.
void RunShellHooks(int code, HWND hwnd);

}  // namespace lumaro::user
