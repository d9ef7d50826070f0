// The fax control window of control_window.h: its timer drives the
// machines and the fax log; device and objbus notices reach the machines.
#include "fax/control/faxflow/control/control_window.h"

#include "fax/control/faxflow/control/fax_control.h"
#include "fax/control/faxflow/control/history_client.h"
#include "fax/control/faxflow/control/receive_notice.h"
#include "fax/control/faxflow/logs/harvest.h"
#include "fax/control/faxflow/machines/fctl_section.h"
#include "fax/control/faxflow/machines/machine_control.h"
#include "fax/control/faxflow/machines/machine_events.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/objbus/objbus.h"

namespace faxflow {
namespace {

// Held by the window, per process.
ObjRegistration new_received = 0;

// Runs inside CreateWindow, before the caller has the handle and can store it in the shared
// section. When the object cannot be registered the window is still created, without this notice.
void OnCreate(HWND hwnd) {
  new_received = ObjRegisterObject("FaxLogNewRecv", GetRegDefaultModelID(nullptr, 0));
  if (new_received) ObjSetTrapEventMsg(new_received, OBJ_EVENT_ALL, hwnd, kMsgNewReceived, 0);
  if (FctlSection* f = Fctl()) f->control.notice[0] = f->control.notice[1] = 0;
}

// The shared handle is cleared only if it names this window, so one that was never stored cannot
// wipe another's entry.
void OnDestroy(HWND hwnd) {
  KillTimer(hwnd, kControlTimer);
  if (new_received) ObjUnregisterObject(new_received);
  new_received = 0;
  if (FctlSection* f = Fctl(); f && f->control.window == hwnd.Value()) f->control.window = 0;
}

}  // namespace

HWND CreateControlWindow() {
  WNDCLASS wc{};
  wc.lpfnWndProc = QXFaxCtlWndProc;
  wc.lpszClassName = kControlClass;
  RegisterClass(&wc);
  HWND window = CreateWindow(kControlClass, kControlTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 500, 300,
                             nullptr, nullptr, nullptr, nullptr);
  // Takes the class back so that a later attempt can register it afresh.
  if (!window) UnregisterClass(kControlClass, nullptr);
  return window;
}

// The window must go first: a class cannot be unregistered while a window of it exists.
void DestroyControlWindow(HWND window) {
  DestroyWindow(window);
  UnregisterClass(kControlClass, nullptr);
}

}  // namespace faxflow

extern "C" LRESULT CALLBACK QXFaxCtlWndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  using namespace faxflow;
  switch (message) {
    case WM_CREATE: OnCreate(hwnd); return 0;
    case WM_TIMER:
      // Other timers fall through to DefWindowProc.
      if (wparam != kControlTimer) break;
      MachinesTick();
      LogTimerTick();
      return 0;
    case kMsgNewReceived:
      // Only a value of 0 closes the notices; others are swallowed without effect.
      if (lparam == 0) CloseReceiveNotices();
      return 0;
    case kMsgHistoryTraps: HistoryTraps(lparam); return 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_DESTROY: OnDestroy(hwnd); return 0;
    default:
      // The machines see just what no case above has taken, and what they decline goes on to the
      // default handling.
      if (MachinesMessage(message, wparam, lparam)) return 0;
      if (message == kMsgReceiveTraps + 1) return 0;  // 2028, ignored
  }
  return DefWindowProc(hwnd, message, wparam, lparam);
}
