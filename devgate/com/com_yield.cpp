// Yielding to the message loop while the library waits.
#include "devgate/com/com_services.h"

namespace devgate {
namespace {

// Constant-initialised: set when the channel transport attaches.
void (*channel_poll)() = nullptr;

}  // namespace

void SetChannelPoll(void (*poll)()) { channel_poll = poll; }

void VdiYield(HWND hwnd, BOOL poll) {
  Sleep(0);
  MSG msg;
  while (PeekMessage(&msg, hwnd, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    if (poll && channel_poll) channel_poll();
  }
}

VdiError VdiYieldWindowCheck(HWND hwnd, VdiError status) {
  if (status != 0) return status;
  VdiYield(nullptr, TRUE);
  return IsWindow(hwnd) ? 0 : kVdiWindowGone;
}

}  // namespace devgate
