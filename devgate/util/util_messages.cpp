// Posting without duplicates and waiting for room in a full queue, and
// pumping messages for a while.
#include "devgate/devgate_utils.h"

namespace {

constexpr UINT kAnyLike = 0x1F;
constexpr UINT kLowLParam = 0x01, kHighLParam = 0x02, kLowWParam = 0x04, kHighWParam = 0x08;
// Between two tries of a post to a full queue.
constexpr DWORD kRetryStep = 10;

void DispatchWindowMessages(HWND hwnd) {
  MSG msg;
  while (PeekMessage(&msg, hwnd, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

}  // namespace

extern "C" {

BOOL HasQueuedMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, UINT match) {
  MSG queued;
  if (!PeekMessage(&queued, hwnd, msg, msg, PM_NOREMOVE | PM_NOYIELD)) return FALSE;
  if ((match & kLowLParam) && LOWORD(queued.lParam) != LOWORD(lparam)) return FALSE;
  if ((match & kHighLParam) && HIWORD(queued.lParam) != HIWORD(lparam)) return FALSE;
  if ((match & kLowWParam) && LOWORD(queued.wParam) != LOWORD(wparam)) return FALSE;
  if ((match & kHighWParam) && HIWORD(queued.wParam) != HIWORD(wparam)) return FALSE;
  return TRUE;
}

int PostMessageWait(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, DWORD timeout_ms, UINT match) {
  if ((match & kAnyLike) && HasQueuedMessage(hwnd, msg, wparam, lparam, match)) return kPostQueuedAlready;
  DWORD first = GetTickCount();
  for (;;) {
    if (PostMessage(hwnd, msg, wparam, lparam)) return kPostDone;
    if (!IsWindow(hwnd)) return kPostWindowGone;
    bool late = GetTickCount() - first > timeout_ms;
    DispatchWindowMessages(hwnd);
    if (late) return kPostTimedOut;
    Sleep(kRetryStep);
  }
}

void PumpMessagesFor(DWORD milliseconds) {
  DWORD start = GetTickCount();
  do {
    PumpMessages();
    Sleep(1);
  } while (GetTickCount() - start < milliseconds);
}

}  // extern "C"
