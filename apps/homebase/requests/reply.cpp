// The answer to a start request, posted only to a live window.
#include "apps/homebase/requests/reply.h"

namespace homebase {

void PostStartReply(HWND requester, UINT message, WPARAM outcome) { PostStartReply(requester, message, outcome, 0); }

void PostStartReply(HWND requester, UINT message, WPARAM outcome, LPARAM detail) {
  // A requester that closed its window before the answer gets nothing.
  if (requester == nullptr || !IsWindow(requester)) return;
  PostMessage(requester, message, outcome, detail);
}

}  // namespace homebase
