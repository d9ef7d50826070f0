// The answer to a start request: requesters post their window in wParam and
// the message they want back in lParam; the answer is posted to that window.
#pragma once

#include "platform/windows.h"

namespace homebase {

// Request outcomes.
inline constexpr WPARAM kRequestRefused = 0;
inline constexpr WPARAM kRequestDone = 1;

// Posts `message` (wParam `outcome`, lParam 0) to `requester`; never sent,
// and nothing when `requester` is not a live window at this moment.
void PostStartReply(HWND requester, UINT message, WPARAM outcome);
// The same with `detail` in lParam (the scan hand-off's 1: handed over).
void PostStartReply(HWND requester, UINT message, WPARAM outcome, LPARAM detail);

}  // namespace homebase
