// A launcher's real program: the first process a newly started one started,
// found through the kernel's Toolhelp functions where the system offers them
// (Windows 9x, NT 5 or later), and the first visible top-level windows of a
// thread or a process.
#pragma once

#include "platform/windows.h"

namespace docscope {

struct LaunchedProgram {
  DWORD process_id = 0;  // 0: none, or no Toolhelp
};

// The first process whose parent is `parent_id`.
LaunchedProgram FindLaunchedProgram(DWORD parent_id);

// The first visible top-level window of the thread; nullptr when none.
HWND FirstVisibleWindowOfThread(DWORD thread_id);
// The first visible top-level window of any thread of the process (its
// threads in Toolhelp's order); nullptr when none or no Toolhelp.
HWND FirstVisibleWindowOfProcess(DWORD process_id);

}  // namespace docscope
