// Operations run on a window's own thread at another process's request: the
// carrier of the scripted operator of another process's windows. A request
// is a send of a message of the platform's own to the window, with the
// operation's bytes as its data; the owning process hands them to the
// handler its dialog layer set, on the window's thread, while that thread
// waits in any message loop (modal ones included).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/wintypes.h"

namespace lumaro::user {

// The platform's own message that carries an operation; it never reaches a
// window procedure.
inline constexpr UINT kRemoteOperationMessage = 0x03F0;

// Runs one operation against `target` (a window of the calling thread) and
// answers its result.
using RemoteOperationHandler = LRESULT (*)(HWND target, const std::vector<std::uint8_t>& request);

void SetRemoteOperationHandler(RemoteOperationHandler handler);

// Has the process that owns `target` run `request` and waits for its answer:
// false at once when the window is gone, is not another process's, or its
// process ends before it answers. The answer comes when the operation and
// all it caused have been handled, or as soon as the window's thread waits
// for input again in a loop the operation started (a modal box it opened),
// whichever is first: then the result is 1.
bool SendRemoteOperation(HWND target, const std::vector<std::uint8_t>& request, LRESULT* result);

// For the owning side: runs an incoming operation on the calling thread.
struct IncomingSend;
void ServeRemoteOperation(IncomingSend& send);

// Called by a message loop about to wait for input: answers the operations
// this thread is still running (each with 1), since what they caused now
// waits for input of its own.
void AnswerOperationsBeforeWaiting();

}  // namespace lumaro::user
