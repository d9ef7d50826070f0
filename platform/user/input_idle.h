// Whether a program is ready for input: a process is idle for input once a
// thread of it that owns windows waits in GetMessage or WaitMessage with
// nothing queued. The process records that below the root, so that another
// process's WaitForInputIdle sees it.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/kernel/handles.h"

// Waits at most `milliseconds` of the root clock (INFINITE for ever) until
// the process of the handle (CreateProcess, OpenProcess) has been idle for
// input once: 0 then, at once if it already was; WAIT_TIMEOUT when the time
// passed first; WAIT_FAILED for a handle of no process, or once the process
// has ended without having been idle.
PLATFORM_API DWORD WaitForInputIdle(HANDLE process, DWORD milliseconds);

namespace lumaro::user {
// Called by the calling thread as it is about to wait for a message with
// nothing queued: records the process idle once it owns windows.
void NoteInputIdle();
}  // namespace lumaro::user
