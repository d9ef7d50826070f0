#include "foundation/suitecommon/suitecommon.h"

int PumpMessages() {
  MSG msg;
  for (int i = 0; i < 100 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (msg.message == WM_QUIT) {
      // Taken out by a pump that cannot act on it: put it back for the
      // thread's own message loop, and stop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return 0;
}
