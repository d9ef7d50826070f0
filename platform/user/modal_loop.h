// Nested message loops: a modal loop that runs until its flag is set, and a
// bounded pump for tests that drive a program's message loop until some
// condition holds.
#pragma once

#include <functional>

#include "platform/base/export.h"

namespace lumaro::user {

// Gets and dispatches the calling thread's messages until *end is true. A
// WM_QUIT that arrives meanwhile ends the loop and is posted again, so that the
// outer loop ends too. Answers false when it ended on WM_QUIT.
PLATFORM_API bool RunModalLoop(const volatile bool* end);

// Dispatches the calling thread's messages (sent, posted and timers) until
// done() holds; answers false when `timeout_ms` of real time passed first.
// Waits until the calling thread has a message to retrieve or serve, at most
// `ms` of real time.
PLATFORM_API void WaitForMessages(int ms);
PLATFORM_API bool PumpMessagesUntil(const std::function<bool()>& done, int timeout_ms);

}  // namespace lumaro::user
